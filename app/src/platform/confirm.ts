// The page's yes/no question. Declining changes nothing.
export type AskQuestion = (question: string) => boolean;

export const askQuestion: AskQuestion = (question) => window.confirm(question);
