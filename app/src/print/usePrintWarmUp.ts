// A view with a print button starts the print worker once it is painted, so
// that the first document waits neither for the worker nor for its core and
// fonts.
import { useEffect } from 'preact/hooks';
import { afterPaint } from '../platform/afterPaint';
import { printClient } from './printClient';

export function usePrintWarmUp(): void {
  useEffect(() => afterPaint(() => printClient().warm()), []);
}
