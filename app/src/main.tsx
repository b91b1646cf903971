import { render } from 'preact';
import { App } from './frame/App';
import './styles.css';
import './frame/frame.css';
import './views/roster/roster.css';
import './views/day.css';
import './views/results/results.css';
import './views/playoffs/playoffs.css';
import './views/import/import.css';
import './live/panel/liveShare.css';

const root = document.getElementById('app');
if (root) render(<App />, root);
