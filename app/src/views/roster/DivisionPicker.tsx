// A team's division picker in the all-divisions list. With a thousand
// teams, a picker of every division in every row would be most of the
// page, so a row's picker lists only the team's own division until it is
// reached by pointer or keyboard, or, once the rows near the screen have
// been painted, until its row is one of them.
import { useRef } from 'preact/hooks';
import { useDesk } from '../../session/deskContext';
import { moveTeamBetweenDivisions } from './actions';
import { useShownOnce } from './onScreen';
import { VIEW_TEXT } from './texts';

interface Props {
  teamId: string;
  teamName: string;
  divisionId: string;
}

export function DivisionPicker({ teamId, teamName, divisionId }: Props) {
  const desk = useDesk();
  const picker = useRef<HTMLSelectElement>(null);
  const [filled, fill] = useShownOnce(picker, 'use');
  const divisions = desk.divisionOrder.value;
  const listed = filled ? divisions : divisions.filter((division) => division.id === divisionId);
  return (
    <select
      ref={picker}
      class="team-row__division"
      aria-label={VIEW_TEXT.moveToDivision(teamName)}
      value={divisionId}
      onFocus={fill}
      onPointerDown={fill}
      onChange={(event) => {
        const select = event.currentTarget as HTMLSelectElement;
        const target = select.value;
        select.value = divisionId;
        void moveTeamBetweenDivisions(desk, teamId, target);
      }}
    >
      {listed.map((division) => (
        <option key={division.id} value={division.id}>
          {division.name}
        </option>
      ))}
    </select>
  );
}
