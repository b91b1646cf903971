// "Print schedule": busy while its document is being built in the print
// worker; the rest of the desk stays usable meanwhile.
import { printSchedule } from '../../print/printActions';
import { printState } from '../../print/printState';
import { usePrintWarmUp } from '../../print/usePrintWarmUp';
import { useDesk } from '../../session/deskContext';
import { SCHEDULE_TEXT } from './texts';

export function PrintScheduleButton() {
  const desk = useDesk();
  const busy = printState.of(desk).busy.value.schedule;
  usePrintWarmUp();
  return (
    <button
      type="button"
      class={busy ? 'button button--busy' : 'button'}
      aria-busy={busy ? 'true' : undefined}
      title={busy ? SCHEDULE_TEXT.printingSchedule : undefined}
      onClick={() => void printSchedule(desk)}
    >
      {SCHEDULE_TEXT.printSchedule}
    </button>
  );
}
