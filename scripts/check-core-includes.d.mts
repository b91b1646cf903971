// Types of the include checker's pieces, for the page's tests.
export function declaredParts(cmakeText: string): Map<string, string[]>;
export function reachableParts(parts: Map<string, string[]>): Map<string, Set<string>>;
export function forbiddenIncludes(
  sourceText: string,
  part: string,
  parts: Map<string, string[]>,
  reachable: Map<string, Set<string>>,
): { line: number; included: string }[];
