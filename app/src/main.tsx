import { render } from 'preact';
import { App } from './frame/App';
import './styles.css';
import './frame/frame.css';
import './views/views.css';

const root = document.getElementById('app');
if (root) render(<App />, root);
