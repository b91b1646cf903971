// Whether the page runs inside the desktop host. The host adds one script
// message handler, the SQL bridge, to the page; its presence is the only
// sign of the desktop, so no setting can pick the wrong storage.

/** The name under which the desktop host offers its SQL bridge. */
export const HOST_SQL_HANDLER = 'courtlarkSql';

/** A script message handler with replies, as WebKit puts it on the page. */
export interface HostMessageHandler {
  postMessage(message: string): Promise<unknown>;
}

type HandlerScope = {
  webkit?: { messageHandlers?: Record<string, Partial<HostMessageHandler> | undefined> };
};

/** The host's SQL bridge handler, or undefined outside the desktop. */
export function hostSqlHandler(scope: object = globalThis): HostMessageHandler | undefined {
  const handler = (scope as HandlerScope).webkit?.messageHandlers?.[HOST_SQL_HANDLER];
  return typeof handler?.postMessage === 'function' ? (handler as HostMessageHandler) : undefined;
}

export function hasHostBridge(scope: object = globalThis): boolean {
  return hostSqlHandler(scope) !== undefined;
}
