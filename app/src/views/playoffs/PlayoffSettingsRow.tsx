// A division's playoff settings: how many teams the bracket takes and how
// they are seeded. Each change is stored at once through the core, which
// also gives the value a typed text stores; an existing bracket stays as it
// is until it is built again.
import type { PlayoffSettings, SeedingMethod } from '../../core/operations/playoffsView';
import { useDesk } from '../../session/deskContext';
import { updateDivisionSetting } from '../roster/actions';
import { NumberField } from '../roster/DivisionSettings';

const LEAST_PLAYOFF_TEAMS = 1;

export function PlayoffSettingsRow({ divisionId, settings }: { divisionId: string; settings: PlayoffSettings }) {
  const desk = useDesk();
  return (
    <div class="playoff-settings">
      <NumberField
        key={divisionId}
        label={settings.teams.label}
        value={settings.teams.value}
        min={LEAST_PLAYOFF_TEAMS}
        store={(typed) => void updateDivisionSetting(desk, divisionId, 'playoffTeamCount', typed)}
      />
      <label class="field">
        <span class="field__label">{settings.seeding.label}</span>
        <select
          aria-label={settings.seeding.label}
          value={settings.seeding.value}
          onChange={(event) => {
            const chosen = (event.currentTarget as HTMLSelectElement).value as SeedingMethod;
            void updateDivisionSetting(desk, divisionId, 'playoffSeedingMethod', chosen);
          }}
        >
          {settings.seeding.options.map((option) => (
            <option key={option.value} value={option.value}>
              {option.label}
            </option>
          ))}
        </select>
      </label>
    </div>
  );
}
