#pragma once

namespace zorven {

class TForm1;

// The first extraction after a large picture is opened copies both pictures, and fresh memory is
// slow to touch on the machines we run on. Memory for those copies is made ready once the
// program is idle, one block a turn of the event loop, so that neither the open nor anything the
// user does meanwhile waits for it.
void PrepareSpareMemorySoon(TForm1& form1);

}  // namespace zorven
