// The desk with the real core and the web build's repository over an
// in-memory local storage: creating, saving in order, failures that keep
// the change in memory, backup, restore and the two-press delete.
import { beforeEach, describe, expect, it, vi } from 'vitest';
import type { Tournament } from '../../src/core/types';
import { createTournament } from '../../src/frame/create/actions';
import {
  closeCreateDialog,
  createDialog,
  openCreateDialog,
  updateCreateForm,
} from '../../src/frame/create/state';
import { Desk } from '../../src/session/desk';
import { LocalTournamentRepository } from '../../src/storage/localTournamentRepository';
import type { TournamentRepository } from '../../src/storage/tournamentRepository';
import { division, tournament } from './fixtures';
import { MemoryStorage } from './support/memoryStorage';

vi.mock('../../src/core/coreModule', async () => (await import('./support/realCore')).realCoreModule());

/** Remembers the order in which saves finished; can hold the next save back. */
class RecordingRepository implements TournamentRepository {
  readonly finished: string[] = [];
  private hold?: Promise<void>;

  constructor(private readonly inner: LocalTournamentRepository) {}

  holdNextSave(): () => void {
    let release!: () => void;
    this.hold = new Promise((resolve) => (release = resolve));
    return release;
  }

  list() {
    return this.inner.list();
  }

  get(id: string) {
    return this.inner.get(id);
  }

  async save(t: Tournament) {
    const hold = this.hold;
    this.hold = undefined;
    if (hold) await hold;
    await this.inner.save(t);
    this.finished.push(t.updatedAt);
  }

  delete(id: string) {
    return this.inner.delete(id);
  }
}

interface Harness {
  desk: Desk;
  storage: MemoryStorage;
  repository: RecordingRepository;
  downloads: Array<{ fileName: string; text: string; mimeType: string }>;
  answers: boolean[];
}

function harness(): Harness {
  const storage = new MemoryStorage();
  const repository = new RecordingRepository(new LocalTournamentRepository(storage));
  const downloads: Harness['downloads'] = [];
  const answers: boolean[] = [];
  let tick = Date.parse('2025-03-05T15:00:00.000Z');
  const desk = new Desk({
    viewer: false,
    repository: async () => repository,
    now: () => new Date((tick += 1000)),
    ask: () => answers.shift() ?? false,
    download: (fileName, text, mimeType) => downloads.push({ fileName, text, mimeType }),
    timers: { setTimeout: () => 0 },
  });
  return { desk, storage, repository, downloads, answers };
}

async function createSpringOpen(desk: Desk): Promise<Tournament> {
  openCreateDialog(desk);
  updateCreateForm(desk, { name: '  Spring Open 2025 ', date: '2025-03-05', courts: '6', location: ' Riverside ' });
  await createTournament(desk);
  const open = desk.state.open;
  if (!open) throw new Error(`not created: ${desk.state.notice?.text}`);
  return open;
}

describe('creating a tournament', () => {
  let h: Harness;
  beforeEach(async () => {
    h = harness();
    await h.desk.start();
  });

  const nothingCases: Array<[string, { name: string; courts: string }]> = [
    ['an empty name', { name: '', courts: '4' }],
    ['a name of spaces', { name: '   ', courts: '4' }],
    ['0 courts', { name: 'Club Night', courts: '0' }],
    ['no courts', { name: 'Club Night', courts: '' }],
  ];
  it.each(nothingCases)('does nothing with %s', async (_name, form) => {
    openCreateDialog(h.desk);
    updateCreateForm(h.desk, form);
    await createTournament(h.desk);
    expect(createDialog.of(h.desk).open.value).toBe(true);
    expect(h.desk.state.notice).toBeUndefined();
    expect(await h.repository.list()).toEqual([]);
  });

  const failureCases: Array<[string, { date?: string; courts?: string }, string]> = [
    ['an empty date', { date: '' }, 'Tournament export is missing a date.'],
    ['a fractional court count', { courts: '2.5' }, 'Tournament export has invalid court count.'],
  ];
  it.each(failureCases)('keeps the dialog and its fields on %s', async (_name, patch, sentence) => {
    openCreateDialog(h.desk);
    updateCreateForm(h.desk, { name: 'Club Night', ...patch });
    const typed = createDialog.of(h.desk).form.value;
    await createTournament(h.desk);
    expect(h.desk.state.notice).toEqual({ text: sentence, isError: true });
    expect(createDialog.of(h.desk).open.value).toBe(true);
    expect(createDialog.of(h.desk).form.value).toEqual(typed);
    expect(await h.repository.list()).toEqual([]);
  });

  it('stores the trimmed tournament, opens its overview and resets the form', async () => {
    const today = createDialog.of(h.desk).form.value.date;
    expect(today).toMatch(/^\d{4}-\d{2}-\d{2}$/);
    const open = await createSpringOpen(h.desk);
    expect(open).toMatchObject({ name: 'Spring Open 2025', location: 'Riverside', courtCount: 6 });
    expect(open.createdAt).toBe(open.updatedAt);
    expect(open.generation).toEqual({ pools: {} });
    expect(h.desk.state.saved).toEqual([open]);
    expect(h.desk.state.navigation.view).toBe('overview');
    expect(createDialog.of(h.desk).open.value).toBe(false);
    expect(createDialog.of(h.desk).form.value).toEqual({ name: '', date: today, location: '', courts: '4' });
    expect(h.desk.state.notice).toEqual({ text: 'Tournament created.', isError: false });
  });

  it('creates one tournament when the button is pressed twice quickly', async () => {
    openCreateDialog(h.desk);
    updateCreateForm(h.desk, { name: 'Club Night' });
    await Promise.all([createTournament(h.desk), createTournament(h.desk)]);
    expect(h.repository.finished).toHaveLength(1);
    expect((await h.repository.list()).map((t) => t.name)).toEqual(['Club Night']);
  });

  it('waits for the form defaults when pressed before they are known, and keeps what was typed', async () => {
    const early = harness();
    openCreateDialog(early.desk);
    updateCreateForm(early.desk, { name: 'Club Night', date: '2025-06-01' });
    const started = early.desk.start();
    await createTournament(early.desk);
    await started;
    expect(early.desk.state.open).toMatchObject({ name: 'Club Night', date: '2025-06-01', courtCount: 4 });
    expect(early.desk.state.notice).toEqual({ text: 'Tournament created.', isError: false });
  });

  it('keeps the typed values when the dialog is closed and opened again', () => {
    openCreateDialog(h.desk);
    updateCreateForm(h.desk, { name: 'Club Night', courts: '3' });
    closeCreateDialog(h.desk);
    openCreateDialog(h.desk);
    expect(createDialog.of(h.desk).form.value).toMatchObject({ name: 'Club Night', courts: '3' });
  });
});

describe('saving the open tournament', () => {
  it('writes two quick changes once, the newer one, each stamped in order', async () => {
    const h = harness();
    await createSpringOpen(h.desk);
    const release = h.repository.holdNextSave();
    h.desk.saveOpenTournament();
    const firstStamp = h.desk.state.open?.updatedAt;
    h.desk.saveOpenTournament();
    const secondStamp = h.desk.state.open?.updatedAt;
    expect(firstStamp! < secondStamp!).toBe(true);
    release();
    await h.desk.saveChain.settled();
    // The older save was still queued when the newer came: only the newer is written.
    expect(h.repository.finished.at(-1)).toBe(secondStamp);
    expect(h.repository.finished).not.toContain(firstStamp);
    expect((await h.repository.list())[0]?.updatedAt).toBe(secondStamp);
    expect(h.desk.state.saved[0]?.updatedAt).toBe(secondStamp);
  });

  it('keeps a change that could not be saved and writes it with the next save', async () => {
    const h = harness();
    const open = await createSpringOpen(h.desk);
    h.storage.failWrites = true;
    await h.desk.commit({ ...open, name: 'Spring Open, moved indoors' });
    await h.desk.saveChain.settled();
    expect(h.desk.state.notice).toEqual({ text: 'Could not save this tournament.', isError: true });
    expect(h.desk.state.open?.name).toBe('Spring Open, moved indoors');
    expect((await h.repository.list())[0]?.name).toBe('Spring Open 2025');

    h.storage.failWrites = false;
    h.desk.saveOpenTournament();
    await h.desk.saveChain.settled();
    expect((await h.repository.list())[0]?.name).toBe('Spring Open, moved indoors');
  });

  it('shows a validation sentence when the change itself is invalid', async () => {
    const h = harness();
    const open = await createSpringOpen(h.desk);
    await h.desk.commit({ ...open, courtCount: 0 });
    await h.desk.saveChain.settled();
    expect(h.desk.state.notice?.text).toBe('Tournament export has invalid court count.');
    expect((await h.repository.list())[0]?.courtCount).toBe(6);
  });
});

describe('opening a tournament', () => {
  const withBracket = tournament({
    divisions: [division('gold', 'Gold')],
    playoffMatches: [{
      id: 'final', divisionId: 'gold', matchType: 'playoff', roundNumber: 1, status: 'scheduled',
      stage: 'final', bracketPosition: 0, placeholderA: 'Seed 1', placeholderB: 'Seed 2',
    }],
  });

  it('works on a copy and saves once when the engine completes a playoff baseline', async () => {
    const h = harness();
    const listed = structuredClone(withBracket);
    await h.desk.openTournament(listed);
    await h.desk.saveChain.settled();
    expect(listed).toEqual(withBracket);
    const open = h.desk.state.open!;
    expect(Object.keys(open.generation.playoffs as object)).toEqual(['gold']);
    expect(open.updatedAt > withBracket.updatedAt).toBe(true);
    expect(await h.repository.list()).toEqual([open]);
    expect(h.desk.state.navigation).toMatchObject({ view: 'overview', scope: 'gold' });
  });

  it('saves nothing when no baseline was missing', async () => {
    const h = harness();
    await h.desk.openTournament(tournament({ divisions: [division('gold', 'Gold')] }));
    await h.desk.saveChain.settled();
    expect(h.storage.writes).toBe(0);
    expect(h.desk.state.open?.updatedAt).toBe('2025-03-01T12:00:00.000Z');
  });
});

describe('backup and delete', () => {
  it('offers the backup under the slug name, indented by two spaces', async () => {
    const h = harness();
    const open = await createSpringOpen(h.desk);
    await h.desk.downloadOpenBackup();
    expect(h.downloads).toHaveLength(1);
    const [download] = h.downloads;
    expect(download?.fileName).toBe('spring-open-2025.tournament');
    expect(download?.mimeType).toBe('application/json');
    expect(download?.text.split('\n')[1]).toMatch(/^ {2}"format": "courtlark",$/);
    expect(JSON.parse(download?.text ?? '').tournament.id).toBe(open.id);
  });

  it('arms on the first press and on the second downloads, deletes and shows the list', async () => {
    const h = harness();
    await createSpringOpen(h.desk);
    await h.desk.deleteOpenTournament();
    expect(h.desk.state.deleteArmed).toBe(true);
    expect(h.downloads).toHaveLength(0);
    expect(await h.repository.list()).toHaveLength(1);

    h.desk.navigateTo('teams');
    expect(h.desk.state.deleteArmed).toBe(true);
    await h.desk.deleteOpenTournament();
    expect(h.downloads.map((d) => d.fileName)).toEqual(['spring-open-2025.tournament']);
    expect(await h.repository.list()).toEqual([]);
    expect(h.desk.state.open).toBeUndefined();
    expect(h.desk.state.saved).toEqual([]);
    expect(h.desk.state.deleteArmed).toBe(false);
    expect(h.desk.state.navigation).toMatchObject({ view: 'overview', scope: '' });
  });

  it('never lets a save queued around the delete bring the tournament back', async () => {
    const h = harness();
    await createSpringOpen(h.desk);
    const release = h.repository.holdNextSave();
    h.desk.saveOpenTournament();
    await h.desk.deleteOpenTournament();
    const deleting = h.desk.deleteOpenTournament();
    h.desk.saveOpenTournament();
    release();
    await deleting;
    await h.desk.saveChain.settled();
    expect(await h.repository.list()).toEqual([]);
    expect(h.desk.state.saved).toEqual([]);
  });

  it('deletes nothing when no backup can be made of the tournament in memory', async () => {
    const h = harness();
    const open = await createSpringOpen(h.desk);
    await h.desk.commit({ ...open, courtCount: 0 });
    await h.desk.deleteOpenTournament();
    await h.desk.deleteOpenTournament();
    expect(h.downloads).toEqual([]);
    expect(h.desk.state.notice).toEqual({ text: 'Could not export this tournament.', isError: true });
    expect((await h.repository.list()).map((t) => t.id)).toEqual([open.id]);
    expect(h.desk.state.open?.id).toBe(open.id);
  });

  it('keeps the tournament open and armed when the delete fails', async () => {
    const h = harness();
    const open = await createSpringOpen(h.desk);
    await h.desk.deleteOpenTournament();
    h.storage.failWrites = true;
    await h.desk.deleteOpenTournament();
    expect(h.downloads).toHaveLength(1);
    expect(h.desk.state.notice).toEqual({ text: 'Could not delete this tournament.', isError: true });
    expect(h.desk.state.open?.id).toBe(open.id);
    expect(h.desk.state.deleteArmed).toBe(true);
  });
});

describe('restoring a backup', () => {
  const backup = (overrides: object) =>
    JSON.stringify({ format: 'courtlark', schemaVersion: 1, exportedAt: '2025-03-05T12:00:00.000Z',
      tournament: tournament(), ...overrides });

  const refusals: Array<[string, string, string]> = [
    ['a PDF', '%PDF-1.7\n%\u00e2\u00e3\u00cf\u00d3\n1 0 obj', 'That file is not valid JSON.'],
    ['another product\'s document', backup({ format: 'bracketeer' }),
      'That file is not a valid Courtlark tournament export.'],
    ['schema version 2', backup({ schemaVersion: 2 }), 'Unsupported tournament export schema version: 2.'],
    ['an invalid tournament', backup({ tournament: tournament({ courtCount: 0 }) }),
      'Tournament export has invalid court count.'],
  ];
  it.each(refusals)('refuses %s with its sentence and stores nothing', async (_name, text, sentence) => {
    const h = harness();
    await h.repository.save(tournament({ id: 'kept' }));
    await h.desk.start();
    const writes = h.storage.writes;
    await h.desk.restoreFromText(text);
    expect(h.desk.state.notice).toEqual({ text: sentence, isError: true });
    expect(h.storage.writes).toBe(writes);
    expect(h.desk.state.saved.map((t) => t.id)).toEqual(['kept']);
    expect(h.desk.state.open).toBeUndefined();
  });

  it('replaces the stored tournament with the same id and opens the restored state', async () => {
    const h = harness();
    await h.repository.save(tournament({ name: 'Before the restore' }));
    await h.desk.start();
    await h.desk.restoreFromText(backup({}));
    expect(h.desk.state.notice).toEqual({ text: 'Tournament restored.', isError: false });
    expect(h.desk.state.saved).toHaveLength(1);
    expect(h.desk.state.saved[0]).toEqual(tournament());
    expect(h.desk.state.open?.name).toBe('Spring Open 2025');
    expect(h.desk.state.open?.updatedAt).toBe('2025-03-01T12:00:00.000Z');
  });

  it('closes the restored tournament when the storage refuses it, and drops a change made meanwhile', async () => {
    const h = harness();
    await h.repository.save(tournament({ name: 'Before the restore' }));
    await h.desk.start();
    const release = h.repository.holdNextSave();
    const restoring = h.desk.restoreFromText(backup({}));
    await vi.waitFor(() => expect(h.desk.state.open?.name).toBe('Spring Open 2025'));
    const open = h.desk.state.open;
    if (!open) throw new Error('not opened');
    await h.desk.commit({ ...open, name: 'Changed meanwhile' });
    vi.spyOn(h.storage, 'setItem').mockImplementationOnce(() => {
      throw new Error('The quota has been exceeded.');
    });
    release();
    await restoring;
    await h.desk.saveChain.settled();
    expect(h.desk.state.notice).toEqual({ text: 'Could not open that tournament.', isError: true });
    expect(h.desk.state.open).toBeUndefined();
    expect((await h.repository.list()).map((t) => t.name)).toEqual(['Before the restore']);
    expect(h.desk.state.saved.map((t) => t.name)).toEqual(['Before the restore']);
  });
});
