// The page's entry: the live viewer when the address asks for it, the desk
// otherwise. Each is loaded on demand as a chunk of its own, so a spectator's
// first view never waits for the desk, and the desk never loads the viewer.
// The service worker that lets either open offline registers after load; in
// the viewer only once its first view has settled, since installing it
// stores the whole build.
import { render } from 'preact';
import { registerServiceWorkerAfterLoad } from './platform/serviceWorkerRegistration';
import { hasViewerParameter } from './viewer/viewerParameter';
import './styles.css';

async function showViewer(root: HTMLElement): Promise<void> {
  const { ViewerPage } = await import('./viewer/ViewerPage');
  await new Promise<void>((settled) => render(<ViewerPage onFirstView={settled} />, root));
}

async function showDesk(root: HTMLElement): Promise<void> {
  const { App } = await import('./frame/App');
  render(<App />, root);
}

const root = document.getElementById('app');
if (root) {
  const shown = hasViewerParameter(window.location.search) ? showViewer(root) : showDesk(root);
  registerServiceWorkerAfterLoad(window, import.meta.env.DEV, shown);
}
