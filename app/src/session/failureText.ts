// The sentence to show for a failure: the core's own sentence, or the
// caller's fixed text when the failure carries none (storage and bridge
// failures do not).
import { CoreError } from '../core/door';

export function failureText(error: unknown, fallback: string): string {
  return error instanceof CoreError && error.message !== '' ? error.message : fallback;
}
