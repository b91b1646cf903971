// The "Round" picker of the views that list matches round by round: the
// options and the round in force come from the core.
import type { RoundOption } from '../core/operations/deskViews';

interface RoundFilterProps {
  label: string;
  round: string;
  options: RoundOption[];
  onChoose: (round: string) => void;
}

export function RoundFilter({ label, round, options, onChoose }: RoundFilterProps) {
  return (
    <label class="toolbar__labelled">
      <span>{label}</span>
      <select
        aria-label={label}
        value={round}
        onChange={(event) => onChoose((event.currentTarget as HTMLSelectElement).value)}
      >
        {options.map((option) => (
          <option key={option.value} value={option.value}>
            {option.label}
          </option>
        ))}
      </select>
    </label>
  );
}
