// The places where live sharing shows itself in the frame: the share
// trigger on the overview, and the recovery control with its status line.
// They render nothing until live sharing is part of the desk.
export function ShareTrigger() {
  return null;
}

export function LiveRecoveryControl() {
  return null;
}

export function LiveRecoveryStatus() {
  return null;
}
