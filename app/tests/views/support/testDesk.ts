// A desk on the real core for the view actions' tests: local storage in
// memory, the questions it asks answered the same way each time, and every
// notice it shows kept in order.
import type { Tournament } from '../../../src/core/types';
import { Desk } from '../../../src/session/desk';
import { LocalTournamentRepository } from '../../../src/storage/localTournamentRepository';
import { MemoryStorage } from '../../frame/support/memoryStorage';

export interface TestDesk {
  desk: Desk;
  storage: MemoryStorage;
  questions: string[];
  notices: Array<{ text: string; isError: boolean }>;
  /** The stored tournament once every queued save is written. */
  stored(): Promise<Tournament | undefined>;
}

/** Opens a copy of the record as a tournament just created; `answer` is the reply to every question. */
export async function openTestDesk(record: Tournament, answer = true): Promise<TestDesk> {
  const storage = new MemoryStorage();
  const questions: string[] = [];
  const desk = new Desk({
    viewer: false,
    repository: async () => new LocalTournamentRepository(storage),
    ask: (question) => {
      questions.push(question);
      return answer;
    },
    timers: { setTimeout: () => 0 },
  });
  const notices: TestDesk['notices'] = [];
  desk.notice.subscribe((notice) => notice && notices.push({ text: notice.text, isError: notice.isError }));
  await desk.openCreated(structuredClone(record));
  return {
    desk,
    storage,
    questions,
    notices,
    stored: async () => {
      await desk.saveChain.settled();
      return (await new LocalTournamentRepository(storage).list())[0];
    },
  };
}
