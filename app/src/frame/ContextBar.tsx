// The context bar of the division-scoped views: the division picker, the
// counts of what is in scope, and the view's actions.
import { useDesk } from '../session/deskContext';
import { ALL_DIVISIONS, isAllDivisionsMode, selectedDivision } from '../session/navigation';
import { isDivisionScoped, viewEntry } from '../views/registry';
import { countLabel, TEXT } from './texts';

export function ContextBar() {
  const desk = useDesk();
  const open = desk.open.value;
  const navigation = desk.navigation.value;
  const divisionOrder = desk.divisionOrder.value;
  if (!open || open.divisions.length === 0 || !isDivisionScoped(navigation.view)) return null;
  const allMode = isAllDivisionsMode(open, navigation);
  const selected = selectedDivision(open, navigation.scope);
  const inScope = (divisionId: string) => allMode || divisionId === selected?.id;
  const teamCount = open.teams.filter((team) => inScope(team.divisionId)).length;
  const poolCount = open.pools.filter((pool) => inScope(pool.divisionId)).length;
  const nextStep = desk.nextStepFor(navigation.view);
  const pickerValue = allMode ? ALL_DIVISIONS : (selected?.id ?? ALL_DIVISIONS);
  const ViewAction = viewEntry(navigation.view).contextAction;
  return (
    <div class="context-bar">
      <label class="context-bar__picker">
        <span class="context-bar__label">{TEXT.divisionPicker}</span>
        <select
          value={pickerValue}
          onChange={(event) => desk.selectDivision((event.currentTarget as HTMLSelectElement).value)}
        >
          <option value={ALL_DIVISIONS}>{TEXT.allDivisions}</option>
          {divisionOrder.map((division) => (
            <option key={division.id} value={division.id}>
              {division.name}
            </option>
          ))}
        </select>
      </label>
      <span class="context-bar__counts">
        {countLabel(teamCount, 'teams')}
        {navigation.view !== 'teams' && ` · ${countLabel(poolCount, 'pools')}`}
      </span>
      <div class="context-bar__actions wide-only">
        {ViewAction && <ViewAction tournament={open} />}
        {nextStep && (
          <button
            type="button"
            class="button button--primary"
            onClick={() => desk.navigateTo(nextStep.target)}
          >
            {nextStep.label}
          </button>
        )}
        {navigation.view === 'playoffs' && (
          <button type="button" class="button" onClick={() => void desk.downloadOpenBackup()}>
            <span aria-hidden="true">{TEXT.exportIcon}</span> {TEXT.exportLabel}
          </button>
        )}
      </div>
    </div>
  );
}
