// A team's division picker in the all-divisions list. With a thousand
// teams, a picker of every division in every row would be most of the
// page, and even a picker of one division costs more to draw than the rest
// of its row. So a row first shows its division's name in the picker's
// place, and the picker is made once the rows near the screen have been
// painted, or at once when that name is pressed.
import { useRef } from 'preact/hooks';
import { useDesk } from '../../session/deskContext';
import { moveTeamBetweenDivisions } from './actions';
import { useShownOnce } from '../onScreen';
import { VIEW_TEXT } from './texts';

interface Props {
  teamId: string;
  teamName: string;
  divisionId: string;
}

export function DivisionPicker({ teamId, teamName, divisionId }: Props) {
  const desk = useDesk();
  const place = useRef<HTMLSpanElement>(null);
  const [made, make] = useShownOnce(place, 'use');
  const divisions = desk.divisionOrder.value;
  if (!made) {
    const own = divisions.find((division) => division.id === divisionId);
    return (
      <span
        ref={place}
        class="team-row__division team-row__division--waiting"
        aria-hidden="true"
        onPointerDown={make}
      >
        {own?.name}
      </span>
    );
  }
  return (
    <select
      class="team-row__division"
      aria-label={VIEW_TEXT.moveToDivision(teamName)}
      value={divisionId}
      onChange={(event) => {
        const select = event.currentTarget as HTMLSelectElement;
        const target = select.value;
        select.value = divisionId;
        void moveTeamBetweenDivisions(desk, teamId, target);
      }}
    >
      {divisions.map((division) => (
        <option key={division.id} value={division.id}>
          {division.name}
        </option>
      ))}
    </select>
  );
}
