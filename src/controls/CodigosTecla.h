#pragma once
// The Windows key codes the key handlers of the forms speak in, from Qt's.
#include <Qt>

namespace vkt {

// The Windows key code of a Qt key (0 for a key no handler looks at). The
// keypad's digits and operators have codes of their own.
int CodigoTeclaWindows(int QtKey, Qt::KeyboardModifiers Modificadores = Qt::NoModifier);

}  // namespace vkt
