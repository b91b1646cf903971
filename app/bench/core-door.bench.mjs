// Reading and writing the stored payload of a 1,000-team tournament through
// the WebAssembly door, as the page does on every list and save.
import { invoke, loadWasmDoor, measure, registeredTournament } from './support.mjs';

const door = await loadWasmDoor();
const tournament = registeredTournament(40, 25);
const exportedAt = '2025-03-05T12:00:00.000Z';
const payload = invoke(door, 'serializeExportCompact', { tournament, exportedAt });
console.log(`payload: ${payload.length} bytes`);

const textArgs = JSON.stringify({ text: payload });
measure('parseTournamentExport + serializeExportCompact (door)', () => {
  const read = invoke(door, 'parseTournamentExport', textArgs);
  invoke(door, 'serializeExportCompact', { tournament: read, exportedAt });
});
measure('  of which JSON.stringify/parse in the page', () => {
  JSON.parse(JSON.stringify({ text: payload }));
  JSON.parse(JSON.stringify({ tournament, exportedAt }));
});
