// The module's one door, invoke(op, argumentsJson) -> answerJson. Both texts
// cross as UTF-8 bytes made and read by the engine's TextEncoder and
// TextDecoder: for a tournament of a megabyte that is several times faster
// than copying it one character at a time.
//
// invokeParts(op, parts) takes the arguments' text in parts, each a string
// or the UTF-8 bytes of one: a caller that sends the same tournament to
// several operations encodes it once and hands over its bytes each time.
function courtlarkInvoke(operation, parts) {
  var encoder = new TextEncoder();
  var operationBytes = encoder.encode(String(operation));
  var argumentParts = [];
  var argumentsLength = 0;
  for (var i = 0; i < parts.length; i++) {
    var part = parts[i] instanceof Uint8Array ? parts[i] : encoder.encode(String(parts[i]));
    argumentParts.push(part);
    argumentsLength += part.length;
  }
  // One block: the operation, the arguments, then the answer's length on a
  // four-byte boundary (at most three bytes of padding).
  var block = _malloc(operationBytes.length + argumentsLength + 7);
  if (!block) throw new Error('The core could not take these arguments: out of memory.');
  try {
    var argumentsAt = block + operationBytes.length;
    var lengthAt = (argumentsAt + argumentsLength + 3) & ~3;
    HEAPU8.set(operationBytes, block);
    var at = argumentsAt;
    for (var j = 0; j < argumentParts.length; j++) {
      HEAPU8.set(argumentParts[j], at);
      at += argumentParts[j].length;
    }
    var answer = _courtlark_invoke(block, operationBytes.length, argumentsAt, argumentsLength, lengthAt);
    // The call may have grown the memory: read through the current view.
    var answerLength = HEAPU32[lengthAt >> 2];
    return new TextDecoder().decode(HEAPU8.subarray(answer, answer + answerLength));
  } finally {
    _free(block);
  }
}

Module['invoke'] = function (operation, argumentsJson) {
  return courtlarkInvoke(operation, [argumentsJson]);
};

Module['invokeParts'] = function (operation, parts) {
  return courtlarkInvoke(operation, parts);
};
