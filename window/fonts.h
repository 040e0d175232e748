#pragma once

// Fonts the program brings along for systems that lack the design's faces.

namespace design {

// Makes the bundled Comic Neue, the stand-in for Comic Sans MS, known to Qt where the system has
// neither family; once, however often it is called. Call it before any font is resolved. Does
// nothing in a build without the bundled font (WORDROP_BUNDLED_FONT off): the system's then.
void registerBundledFonts();

} // namespace design
