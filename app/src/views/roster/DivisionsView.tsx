// The divisions view: add, rename and delete divisions, open one, and edit
// the selected division's settings.
import { useComputed } from '@preact/signals';
import type { Division } from '../../core/types';
import { useDesk } from '../../session/deskContext';
import { selectedDivision } from '../../session/navigation';
import { EmptyPanelFrame } from '../EmptyPanelView';
import { openImportDialog } from '../import/actions';
import { DivisionSettings } from './DivisionSettings';
import {
  addDivision,
  deleteDivision,
  saveDivisionRename,
  startDivisionRename,
} from './actions';
import { rosterForm } from './state';
import { teamCountLabel, VIEW_TEXT } from './texts';

function DivisionNameEdit() {
  const desk = useDesk();
  const form = rosterForm.of(desk);
  return (
    <input
      class="inline-edit"
      type="text"
      aria-label={VIEW_TEXT.divisionNameLabel}
      value={form.divisionEditText.value}
      onInput={(event) => (form.divisionEditText.value = (event.currentTarget as HTMLInputElement).value)}
      onKeyDown={(event) => {
        if (event.key === 'Enter') void saveDivisionRename(desk);
      }}
    />
  );
}

interface DivisionCardProps {
  division: Division;
  current: boolean;
  teamCount: number;
}

function DivisionCard({ division, current, teamCount }: DivisionCardProps) {
  const desk = useDesk();
  const form = rosterForm.of(desk);
  const editing = useComputed(() => form.editingDivisionId.value === division.id).value;
  const openDivision = () => {
    desk.navigateTo('teams');
    desk.selectDivision(division.id);
  };
  const select = () => desk.selectDivision(division.id);
  return (
    <article
      class={current ? 'division-card division-card--current' : 'division-card'}
      tabIndex={0}
      aria-current={current ? 'true' : undefined}
      data-division-id={division.id}
      onClick={select}
      onKeyDown={(event) => {
        if (event.key !== 'Enter' && event.key !== ' ') return;
        if (event.target === event.currentTarget) event.preventDefault();
        select();
      }}
    >
      <div class="division-card__head">
        <span class="division-card__dot" aria-hidden="true" />
        {editing ? (
          <DivisionNameEdit />
        ) : (
          <h3 class="division-card__name">{division.name}</h3>
        )}
        <span class="division-card__count wide-only">{teamCountLabel(teamCount, false)}</span>
        <button type="button" class="chip narrow-only" onClick={openDivision}>
          {teamCountLabel(teamCount, false)}
        </button>
        <div class="division-card__actions">
          {editing ? (
            <button type="button" class="button button--small" onClick={() => void saveDivisionRename(desk)}>
              {VIEW_TEXT.save}
            </button>
          ) : (
            <button
              type="button"
              class="button button--small"
              onClick={() => startDivisionRename(desk, division)}
            >
              {VIEW_TEXT.rename}
            </button>
          )}
          <button
            type="button"
            class="button button--small button--danger-quiet"
            onClick={() => void deleteDivision(desk, division.id)}
          >
            {VIEW_TEXT.delete}
          </button>
          <button type="button" class="button button--small button--primary" onClick={openDivision}>
            <span class="wide-only">{VIEW_TEXT.openDivision}</span>
            <span class="narrow-only">{VIEW_TEXT.openDivisionNarrow}</span>
          </button>
        </div>
      </div>
      {current && <DivisionSettings division={division} teamCount={teamCount} />}
    </article>
  );
}

function NewDivisionField() {
  const desk = useDesk();
  const form = rosterForm.of(desk);
  return (
    <input
      class="toolbar__field"
      type="text"
      placeholder={VIEW_TEXT.newDivisionPlaceholder}
      aria-label={VIEW_TEXT.newDivisionPlaceholder}
      value={form.newDivisionName.value}
      onInput={(event) => (form.newDivisionName.value = (event.currentTarget as HTMLInputElement).value)}
      onKeyDown={(event) => {
        if (event.key === 'Enter') void addDivision(desk);
      }}
    />
  );
}

export function DivisionsView() {
  const desk = useDesk();
  const open = desk.open.value;
  const divisionOrder = desk.divisionOrder.value;
  const navigation = desk.navigation.value;
  if (!open) return null;
  const selected = selectedDivision(open, navigation.scope);
  const teamCounts = new Map<string, number>();
  for (const team of open.teams) teamCounts.set(team.divisionId, (teamCounts.get(team.divisionId) ?? 0) + 1);
  return (
    <div class="roster-view">
      <div class="toolbar">
        <NewDivisionField />
        <button type="button" class="button button--primary" onClick={() => void addDivision(desk)}>
          {VIEW_TEXT.addDivision}
        </button>
        {open.divisions.length > 0 && (
          <button type="button" class="button" onClick={() => openImportDialog(desk)}>
            {VIEW_TEXT.importRoster}
          </button>
        )}
        <span class="toolbar__spacer" />
        <button type="button" class="button page-action" onClick={() => desk.navigateTo('teams')}>
          {VIEW_TEXT.teamsPageAction}
        </button>
      </div>
      {open.divisions.length === 0 ? (
        <EmptyPanelFrame
          icon={VIEW_TEXT.divisionsIcon}
          heading={VIEW_TEXT.divisionsHeading}
          text={VIEW_TEXT.divisionsEmptyText}
        >
          <button type="button" class="button button--primary" onClick={() => openImportDialog(desk)}>
            {VIEW_TEXT.importRoster}
          </button>
        </EmptyPanelFrame>
      ) : (
        <div class="division-cards">
          {divisionOrder.map((division) => (
            <DivisionCard
              key={division.id}
              division={division}
              current={division.id === selected?.id}
              teamCount={teamCounts.get(division.id) ?? 0}
            />
          ))}
        </div>
      )}
    </div>
  );
}
