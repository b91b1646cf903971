// "↥ Import from file": restores a backup. The chooser accepts any file and
// is cleared afterwards, so that the same file can be chosen again.
import { useDesk } from '../session/deskContext';
import { TEXT } from './texts';

export function RestoreChooser() {
  const desk = useDesk();
  const onChange = async (event: Event) => {
    const input = event.currentTarget as HTMLInputElement;
    const file = input.files?.[0];
    try {
      if (!file) return;
      let text: string;
      try {
        text = await file.text();
      } catch {
        desk.showErrorNotice(TEXT.couldNotOpen);
        return;
      }
      await desk.restoreFromText(text);
    } finally {
      input.value = '';
    }
  };
  return (
    <label class="button file-button">
      {TEXT.importFromFile}
      <input type="file" class="file-button__input" onChange={(event) => void onChange(event)} />
    </label>
  );
}
