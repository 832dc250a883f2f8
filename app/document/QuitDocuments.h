#pragma once
// Quitting asks for every changed document whether to save it first.

namespace vorne {

// False when the user cancelled, or a save asked for did not happen: the
// program then keeps running.
bool AttemptQuitDocuments();

}  // namespace vorne
