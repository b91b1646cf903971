// Whether the page is the live viewer: its address carries the query
// parameter `live`, even an empty one. Decided once, before either the
// viewer or the desk is loaded, so this file stays tiny and depends on
// nothing.
export function hasViewerParameter(search: string): boolean {
  return new URLSearchParams(search).has('live');
}
