// A small registration table read once when the import worker starts, while
// the director is still choosing a source: the core's import code is then
// compiled to its faster form and its memory grown, so the first real file
// is read at the speed of the later ones.
import { importOperations } from '../core/operations/import';

const WARM_UP_ROWS = 400;
const WARM_UP_DIVISIONS = ['Mixed 3.5', "Men's 4.0", "Women's 3.0", 'Open'];

function warmUpRows(): string[][] {
  const rows = [['Division', 'Player 1', 'Player 2', 'Email', 'Paid']];
  for (let row = 0; row < WARM_UP_ROWS; row += 1) {
    const division = WARM_UP_DIVISIONS[row % WARM_UP_DIVISIONS.length] ?? '';
    rows.push([division, `Ann ${row} Lee`, `Bo ${row} Park`, `player${row}@example.org`, 'yes']);
  }
  return rows;
}

export async function warmUpImport(): Promise<void> {
  const operations = importOperations();
  const rows = warmUpRows();
  const context = { divisions: [], teams: [] };
  await operations.cleanCells(rows.flat());
  await operations.reviewImportWorkbook({ sourceName: 'warm-up.xlsx', sheets: [{ name: 'Sheet1', rows }] }, context);
  await operations.inspectImportText(rows.map((row) => row.join(',')).join('\n'), 'warm-up.csv', context);
}
