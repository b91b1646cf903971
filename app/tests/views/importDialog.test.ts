// The import dialog's rules: which steps move the generation on and which
// outcomes still apply, and the dialog driven through a desk on the real
// core: typing that pauses, figures that follow edits, exclusions and
// duplicates, and the commit with what it says.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ImportReview, ImportReviewRow } from '../../src/import/types';
import {
  chooseImportFile,
  closeImportDialog,
  editImportRow,
  importReviewedTeams,
  openImportDialog,
  toggleImportRow,
  typeImportText,
  usePastedText,
} from '../../src/views/import/actions';
import {
  CLOSED_DIALOG,
  closed,
  fileChosen,
  importDialog,
  inspected,
  opened,
  pastedTextChosen,
  progressed,
  rowEdited,
  rowToggled,
  textTyped,
  ticketOf,
  type ImportDialogState,
} from '../../src/views/import/state';
import { PASTE_INSPECT_DELAY_MS, rowActionText } from '../../src/views/import/texts';
import { division, tournament } from '../frame/fixtures';
import { openTestDesk, type TestDesk } from './support/testDesk';

vi.mock('../../src/core/coreModule', async () => (await import('../frame/support/realCore')).realCoreModule());

function reviewRow(row: number, division: string, team: string, extra: Partial<ImportReviewRow> = {}): ImportReviewRow {
  return {
    id: `pasted:${row}`,
    division,
    team,
    source: { sheet: 'pasted', row, columns: [1, 2] },
    confidence: 'high',
    reasons: [],
    warnings: [],
    included: true,
    ...extra,
  };
}

function review(rows: ImportReviewRow[], errors: string[] = []): ImportReview {
  return { sourceName: 'pasted.csv', rows, ignoredRows: [], mappings: [], newDivisions: [], ignoredSheets: [], warnings: [], errors };
}

const FILE_REVIEW = review([reviewRow(2, 'Open', 'Ann / Bo')]);
const TEXT_REVIEW = review([reviewRow(2, 'Mixed', 'Cy / Di')]);

describe('the dialog’s steps', () => {
  const open = opened(CLOSED_DIALOG);
  const reading = fileChosen(open, 'teams.xlsx');
  const typing = textTyped(open, 'division,team');

  it.each<[string, ImportDialogState, Partial<ImportDialogState>]>([
    ['opening', open, { open: true, sourceMode: 'none', busy: false, generation: 1 }],
    ['choosing a file', reading, { sourceMode: 'file', busy: true, fileLabel: 'teams.xlsx', generation: 2 }],
    ['typing text', typing, { sourceMode: 'text', busy: true, pastedText: 'division,team', generation: 2 }],
    ['typing only spaces', textTyped({ ...open, review: TEXT_REVIEW }, '  \n'), {
      sourceMode: 'none', busy: false, review: undefined, generation: 2,
    }],
    ['typing while a file is the source', textTyped(reading, 'x'), { sourceMode: 'file', pastedText: '', generation: 2 }],
    ['going back to pasted text', pastedTextChosen({ ...reading, review: FILE_REVIEW }), {
      sourceMode: 'none', busy: false, fileLabel: '', review: undefined, generation: 3,
    }],
    ['closing', closed({ ...reading, review: FILE_REVIEW }), {
      open: false, sourceMode: 'none', busy: false, review: undefined, fileLabel: '', generation: 3,
    }],
  ])('%s', (_, state, expected) => {
    expect(state).toMatchObject(expected);
  });

  it('applies an outcome only while its generation, its mode and the dialog are current', () => {
    const fileTicket = ticketOf(reading);
    const cases: Array<[string, ImportDialogState, boolean]> = [
      ['still current', reading, true],
      ['overtaken by a newer file', fileChosen(reading, 'b.csv'), false],
      ['the dialog closed', closed(reading), false],
      ['back to pasted text', pastedTextChosen(reading), false],
      ['closed and opened again', opened(closed(reading)), false],
    ];
    for (const [what, state, applies] of cases) {
      const after = inspected(state, fileTicket, { review: FILE_REVIEW });
      expect(after === state, what).toBe(!applies);
      if (applies) expect(after, what).toMatchObject({ review: FILE_REVIEW, busy: false, inspectError: '' });
      expect(progressed(state, fileTicket, { stage: 'reading' }) === state, what).toBe(!applies);
    }
    // A paste's ticket is void once a file was chosen, even if the generation were the same.
    const textTicket = ticketOf(typing);
    expect(inspected({ ...typing, sourceMode: 'file' }, textTicket, { review: TEXT_REVIEW }).review).toBeUndefined();
    expect(inspected(typing, textTicket, { error: 'Could not inspect the pasted data.' })).toMatchObject({
      busy: false,
      inspectError: 'Could not inspect the pasted data.',
    });
  });

  it('changes one row at a time and leaves the others as they were', () => {
    const state = { ...open, review: review([reviewRow(2, 'Open', 'Ann'), reviewRow(3, '', 'Bo')]) };
    const edited = rowEdited(state, 1, { division: 'Open' });
    expect(edited.review?.rows[0]).toBe(state.review.rows[0]);
    expect(edited.review?.rows[1]).toMatchObject({ division: 'Open', team: 'Bo' });
    const toggled = rowToggled(edited, 0);
    expect(toggled.review?.rows[0]?.included).toBe(false);
    expect(rowEdited(state, 5, { team: 'x' })).toBe(state);
  });

  it.each([
    [true, undefined, 'Exclude'],
    [true, 'existing', 'Exclude'],
    [false, 'source', 'Include anyway'],
    [false, undefined, 'Include'],
  ])('a row included %s, duplicate %s, offers "%s"', (included, duplicate, text) => {
    expect(rowActionText({ included, duplicate })).toBe(text);
  });
});

describe('the dialog on a desk', () => {
  let testDesk: TestDesk;
  const dialog = () => importDialog.of(testDesk.desk);
  const state = () => dialog().state.peek();
  const settled = () => vi.waitFor(() => expect(state().busy).toBe(false), { timeout: 5000, interval: 20 });
  const figures = () => dialog().figures.peek();

  beforeEach(async () => {
    vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout'] });
    testDesk = await openTestDesk(
      tournament({
        divisions: [division('mixed', 'Mixed 3.5')],
        teams: [{ id: 't1', divisionId: 'mixed', name: 'Smith / Jones' }],
      }),
    );
  });
  afterEach(() => vi.useRealTimers());

  async function paste(text: string) {
    typeImportText(testDesk.desk, text);
    await vi.advanceTimersByTimeAsync(PASTE_INSPECT_DELAY_MS);
    await settled();
    await vi.waitFor(() => expect(figures()).not.toBe(undefined));
  }

  it('inspects typed text once the typing pauses, and only the last text', async () => {
    openImportDialog(testDesk.desk);
    typeImportText(testDesk.desk, 'division,team\nOpen,Ann');
    await vi.advanceTimersByTimeAsync(PASTE_INSPECT_DELAY_MS - 1);
    typeImportText(testDesk.desk, 'division,team\nOpen,Ann / Bo');
    await vi.advanceTimersByTimeAsync(PASTE_INSPECT_DELAY_MS - 1);
    expect(state()).toMatchObject({ busy: true, review: undefined });
    await vi.advanceTimersByTimeAsync(1);
    await settled();
    expect(state().review?.rows.map((row) => row.team)).toEqual(['Ann / Bo']);
  });

  it('follows the edited rows with its figures and imports what is ready', async () => {
    openImportDialog(testDesk.desk);
    await paste(
      'division,team\nmixed 3.5,Smith / Jones\nMixed 3.5,Lee / Park\nOpen,Cy / Di\n' +
        'Open, \n',
    );
    const rows = state().review!.rows;
    expect(rows.map((row) => [row.division, row.team, row.included, row.duplicate])).toEqual([
      ['Mixed 3.5', 'Smith / Jones', false, 'existing'],
      ['Mixed 3.5', 'Lee / Park', true, undefined],
      ['Open', 'Cy / Di', true, undefined],
      ['Open', '', false, undefined],
    ]);
    await vi.waitFor(() =>
      expect(figures()).toEqual({ ready: 2, unresolved: 0, duplicates: 1, newDivisions: 1, importEnabled: true }),
    );

    // The row without a team, included, waits for one; typed, it is ready.
    toggleImportRow(testDesk.desk, 3);
    await vi.waitFor(() => expect(figures()).toMatchObject({ ready: 2, unresolved: 1, importEnabled: false }));
    editImportRow(testDesk.desk, 3, { team: 'Ed / Fa' });
    await vi.waitFor(() => expect(figures()).toMatchObject({ ready: 3, unresolved: 0, importEnabled: true }));
    // Every ready row excluded: nothing to import.
    for (const index of [1, 2, 3]) toggleImportRow(testDesk.desk, index);
    await vi.waitFor(() => expect(figures()).toMatchObject({ ready: 0, newDivisions: 0, importEnabled: false }));
    await importReviewedTeams(testDesk.desk);
    expect(testDesk.desk.open.peek()?.teams).toHaveLength(1);

    // The duplicate brought back anyway becomes a second team of that name.
    toggleImportRow(testDesk.desk, 0);
    toggleImportRow(testDesk.desk, 1);
    await vi.waitFor(() => expect(figures()).toMatchObject({ ready: 2, duplicates: 1, importEnabled: true }));
    await importReviewedTeams(testDesk.desk);
    expect(testDesk.notices.at(-1)).toEqual({ text: '2 teams imported.', isError: false });
    expect(state().open).toBe(false);
    const stored = await testDesk.stored();
    expect(stored?.teams.map((team) => team.name)).toEqual(['Smith / Jones', 'Smith / Jones', 'Lee / Park']);
  });

  it('shows a failed commit as an error notice and keeps the review and the tournament', async () => {
    openImportDialog(testDesk.desk);
    await paste('division,team\nOpen,Ann / Bo\nOpen,Cy / Di\n');
    editImportRow(testDesk.desk, 1, { team: 'Ann / Bo' });
    await vi.waitFor(() => expect(figures().importEnabled).toBe(true));
    const before = testDesk.desk.open.peek();
    await importReviewedTeams(testDesk.desk);
    expect(testDesk.notices.at(-1)?.isError).toBe(true);
    expect(testDesk.notices.at(-1)?.text).toMatch(/row 3/);
    expect(state().open).toBe(true);
    expect(state().review?.rows).toHaveLength(2);
    expect(testDesk.desk.open.peek()).toBe(before);
  });

  it('puts unlabelled rows into the division the teams view was scoped to', async () => {
    openImportDialog(testDesk.desk, 'mixed');
    expect(state().targetDivision?.name).toBe('Mixed 3.5');
    await paste('team\nAnn / Bo\nCy / Di\n');
    expect(state().review?.rows.map((row) => row.division)).toEqual(['Mixed 3.5', 'Mixed 3.5']);
    closeImportDialog(testDesk.desk);
    openImportDialog(testDesk.desk, 'gone');
    expect(state().targetDivision).toBeUndefined();
  });

  it('drops a pasted result that a chosen file overtook, and a file read that the dialog outlived', async () => {
    openImportDialog(testDesk.desk);
    typeImportText(testDesk.desk, 'division,team\nOpen,Ann / Bo\n');
    await vi.advanceTimersByTimeAsync(PASTE_INSPECT_DELAY_MS);
    const file = new File(['division;team\nGold;Cy / Di\n'], 'teams.csv', { type: 'text/csv' });
    await chooseImportFile(testDesk.desk, file);
    await settled();
    expect(state()).toMatchObject({ sourceMode: 'file', fileLabel: 'teams.csv' });
    expect(state().review?.rows.map((row) => row.team)).toEqual(['Cy / Di']);

    usePastedText(testDesk.desk);
    const reading = chooseImportFile(testDesk.desk, file);
    closeImportDialog(testDesk.desk);
    await reading;
    expect(state()).toMatchObject({ open: false, review: undefined, busy: false });
    expect(testDesk.desk.open.peek()?.teams).toHaveLength(1);
  });

  it('shows a file over the limit as the review’s error and counts no teams', async () => {
    openImportDialog(testDesk.desk);
    const big = { name: 'huge.csv', size: 12 * 1024 * 1024, type: 'text/csv', arrayBuffer: async () => new ArrayBuffer(0) };
    await chooseImportFile(testDesk.desk, big as File);
    await settled();
    expect(state().review?.errors).toEqual([
      'This file is larger than 10 MB. Choose a smaller workbook or paste only the registration rows.',
    ]);
    await vi.waitFor(() => expect(figures()).toMatchObject({ ready: 0, importEnabled: false }));
  });
});
