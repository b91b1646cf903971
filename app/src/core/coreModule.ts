// Loads the core's WebAssembly module once and offers its one door.
import createCourtlarkCore from './generated/courtlark-core.mjs';
import wasmUrl from './generated/courtlark-core.wasm?url';

export interface CoreDoor {
  invoke(operation: string, argumentsJson: string): string;
  /** The same with the arguments' text in parts, strings or UTF-8 bytes. */
  invokeParts?(operation: string, parts: ReadonlyArray<string | Uint8Array>): string;
}

let loading: Promise<CoreDoor> | undefined;

async function instantiate(): Promise<CoreDoor> {
  const response = await fetch(wasmUrl);
  if (!response.ok) throw new Error(`The core module answered ${response.status}.`);
  const wasmBinary = new Uint8Array(await response.arrayBuffer());
  return (await createCourtlarkCore({ wasmBinary })) as CoreDoor;
}

export function loadCore(): Promise<CoreDoor> {
  loading ??= instantiate().catch((error: unknown) => {
    loading = undefined;
    throw error;
  });
  return loading;
}
