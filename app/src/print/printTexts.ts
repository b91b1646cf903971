// The fixed texts of printing: file names, notices and fallbacks.

export const PDF_MIME_TYPE = 'application/pdf';
export const SCHEDULE_FILE_SUFFIX = '-schedule.pdf';
export const SCORE_SHEETS_FILE_SUFFIX = '-score-sheets.pdf';
export const SCHEDULE_DOWNLOADED = 'Schedule PDF downloaded.';
export const SCORE_SHEETS_DOWNLOADED = 'Score sheets PDF downloaded.';
export const SCHEDULE_FAILED = 'Could not create the schedule PDF.';
export const SCORE_SHEETS_FAILED = 'Could not create the score sheets PDF.';
/** How long the download's object URL stays alive after the click. */
export const DOWNLOAD_RELEASE_MS = 1000;
