#pragma once

namespace tenring {

// Sends the sound library's own error lines (ALSA's probing of cards a machine does not have, which
// it prints on standard error) to the debug log instead. Call before SDL's audio starts; does
// nothing where ALSA is not installed.
void quietAlsaProbing();

}  // namespace tenring
