// The module's one door, invoke(op, argumentsJson) -> answerJson. Both texts
// cross as UTF-8 bytes made and read by the engine's TextEncoder and
// TextDecoder: for a tournament of a megabyte that is several times faster
// than copying it one character at a time.
Module['invoke'] = function (operation, argumentsJson) {
  var encoder = new TextEncoder();
  var operationBytes = encoder.encode(String(operation));
  var argumentBytes = encoder.encode(String(argumentsJson));
  // One block: the operation, the arguments, then the answer's length on a
  // four-byte boundary (at most three bytes of padding).
  var block = _malloc(operationBytes.length + argumentBytes.length + 7);
  if (!block) throw new Error('The core could not take these arguments: out of memory.');
  try {
    var argumentsAt = block + operationBytes.length;
    var lengthAt = (argumentsAt + argumentBytes.length + 3) & ~3;
    HEAPU8.set(operationBytes, block);
    HEAPU8.set(argumentBytes, argumentsAt);
    var answer = _courtlark_invoke(block, operationBytes.length, argumentsAt, argumentBytes.length, lengthAt);
    // The call may have grown the memory: read through the current view.
    var answerLength = HEAPU32[lengthAt >> 2];
    return new TextDecoder().decode(HEAPU8.subarray(answer, answer + answerLength));
  } finally {
    _free(block);
  }
};
