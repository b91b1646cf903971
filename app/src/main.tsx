// The page's entry: the live viewer when the address asks for it, the desk
// otherwise. Each is loaded on demand as a chunk of its own, so a spectator's
// phone never downloads the desk, and the desk never the viewer.
import { render, type ComponentType } from 'preact';
import { registerServiceWorkerAfterLoad } from './platform/serviceWorkerRegistration';
import { hasViewerParameter } from './viewer/viewerParameter';
import './styles.css';

async function loadPage(): Promise<ComponentType> {
  if (hasViewerParameter(window.location.search)) return (await import('./viewer/ViewerPage')).ViewerPage;
  return (await import('./frame/App')).App;
}

const root = document.getElementById('app');
if (root) void loadPage().then((Page) => render(<Page />, root));
registerServiceWorkerAfterLoad();
