// The playoffs view: for each division in scope its playoff settings, then
// its bracket with the button that builds it again, or the panel that says
// what pool play still needs. What it shows, asks and says comes from the
// core; typed scores stay on the page until their result is saved.
import type { PlayoffPanel, PlayoffSection } from '../../core/operations/playoffsView';
import { shownPlayoffsView } from '../../core/operations/shownViews';
import { useDesk } from '../../session/deskContext';
import { EmptyPanelFrame, EmptyPanelView } from '../EmptyPanelView';
import { useShownView, useViewScope } from '../useShownView';
import { createBracket } from './actions';
import { Bracket } from './Bracket';
import { PlayoffSettingsRow } from './PlayoffSettingsRow';
import { playoffsState } from './state';

function PanelView({ divisionId, panel }: { divisionId: string; panel: PlayoffPanel }) {
  const desk = useDesk();
  const alone = panel.buttons.length === 1;
  return (
    <EmptyPanelFrame icon={panel.icon} heading={panel.heading} text={panel.text}>
      <div class="empty-panel__actions">
        {panel.buttons.map((button) => (
          <button
            key={button.label}
            type="button"
            class={button.action === 'create' || alone ? 'button button--primary' : 'button'}
            onClick={() =>
              void (button.action === 'create' ? createBracket(desk, divisionId) : desk.goToDivisionWork(divisionId))
            }
          >
            {button.label}
          </button>
        ))}
      </div>
    </EmptyPanelFrame>
  );
}

function SectionView({ section }: { section: PlayoffSection }) {
  const desk = useDesk();
  const entries = playoffsState.of(desk).entries.value;
  const regenerate = section.regenerateLabel;
  return (
    <section class="playoffs-division" aria-label={section.name} data-division-id={section.divisionId}>
      {section.name !== undefined && <h2 class="playoffs-division__name">{section.name}</h2>}
      <div class="toolbar playoffs-division__settings">
        <PlayoffSettingsRow divisionId={section.divisionId} settings={section.settings} />
        {regenerate !== undefined && (
          <>
            <span class="toolbar__spacer" />
            <button type="button" class="button" onClick={() => void createBracket(desk, section.divisionId)}>
              {regenerate}
            </button>
          </>
        )}
      </div>
      {section.panel && <PanelView divisionId={section.divisionId} panel={section.panel} />}
      {section.columns && <Bracket columns={section.columns} entries={entries} />}
    </section>
  );
}

export function PlayoffsView() {
  const desk = useDesk();
  const open = desk.open.value;
  const scope = useViewScope(desk);
  const entries = playoffsState.of(desk).entries;
  // The core is asked again when the cards with an entry change, not for
  // every keystroke: a field shows its entry's text itself.
  const entryIds = Object.keys(entries.value).sort().join('\u0000');
  const view = useShownView(
    open,
    () => (open ? shownPlayoffsView(open, scope, entries.peek()) : undefined),
    [scope, entryIds],
  );
  if (!open || !view) return null;
  const pageAction = view.pageAction;
  return (
    <div class="playoffs-view">
      {view.showHeader && (
        <div class="toolbar">
          {view.heading !== undefined && <h2 class="toolbar__title">{view.heading}</h2>}
          {pageAction && (
            <>
              <span class="toolbar__spacer" />
              <button type="button" class="button page-action" onClick={() => void desk.downloadOpenBackup()}>
                <span aria-hidden="true">{pageAction.icon}</span> {pageAction.label}
              </button>
            </>
          )}
        </div>
      )}
      {view.empty && <EmptyPanelView panel={view.empty} onButton={() => desk.navigateTo('divisions')} />}
      {view.sections.map((section) => (
        <SectionView key={section.divisionId} section={section} />
      ))}
    </div>
  );
}
