#include "editor/Content.h"

namespace bui
{
// The offline preview render arrives with the kick preview; until then the hash never changes.
void Content::refreshPreview() {}
} // namespace bui
