#pragma once

namespace pw::app {

// The decimal separator of the user's locale, for the numbers the editor shows and reads; '.' when the
// locale's separator is not a single 8-bit character.
char UserDecimalSeparator();

} // namespace pw::app
