// A loopback stand-in for the network between the browser and the site: it
// passes every request on to the live service behind it, and can answer a
// chosen path with an HTML error page, as a misconfigured host or a captive
// portal does. With no service behind it, or a stopped one, connections
// break as they do when the network is gone.
import { createServer, request as forward, type IncomingMessage, type ServerResponse } from 'node:http';
import type { AddressInfo } from 'node:net';

export const HTML_ERROR_PAGE = '<!doctype html><title>Server error</title><h1>Something went wrong</h1>';

export interface NetworkEdge {
  /** The site's origin as the browser sees it. */
  origin: string;
  /** Paths answered with HTML_ERROR_PAGE as "text/html" instead of being passed on. */
  htmlInsteadOf: Set<string>;
  /** "METHOD /path?query" of every request that reached the network, in order. */
  requests: string[];
  /** Points the edge at the service's origin, or at nothing. */
  setService(origin: string | undefined): void;
  close(): Promise<void>;
}

export function startNetworkEdge(): Promise<NetworkEdge> {
  let service: URL | undefined;
  const requests: string[] = [];
  const htmlInsteadOf = new Set<string>();

  const server = createServer((incoming: IncomingMessage, answer: ServerResponse) => {
    const url = incoming.url ?? '/';
    requests.push(`${incoming.method} ${url}`);
    if (htmlInsteadOf.has(new URL(url, 'http://edge').pathname)) {
      answer.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' }).end(HTML_ERROR_PAGE);
      return;
    }
    if (!service) {
      incoming.socket.destroy();
      return;
    }
    const outgoing = forward(
      { host: service.hostname, port: service.port, method: incoming.method, path: url, headers: incoming.headers },
      (reply) => {
        answer.writeHead(reply.statusCode ?? 502, reply.statusMessage, reply.headers);
        reply.pipe(answer);
      },
    );
    outgoing.on('error', () => incoming.socket.destroy());
    incoming.pipe(outgoing);
  });

  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address() as AddressInfo;
      resolve({
        origin: `http://localhost:${port}`,
        htmlInsteadOf,
        requests,
        setService(origin) {
          service = origin ? new URL(origin) : undefined;
        },
        close: () =>
          new Promise<void>((done) => {
            server.closeAllConnections();
            server.close(() => done());
          }),
      });
    });
  });
}
