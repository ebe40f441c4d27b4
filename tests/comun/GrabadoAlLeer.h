#pragma once
// A number another workstation stores while this one reads it: the bar finds
// the key free, and the other workstation's record is committed at that key
// before the form's own after-read handlers run.
#include <functional>
#include <memory>

#include "recordbar/Barra.h"

namespace vkt::test {

// On the next read of Barra that finds no record, Grabar (the other
// workstation's insert, committed) runs once before the form's handlers.
inline void GrabarAlLeerNuevo(TBarra& Barra, std::function<void()> Grabar) {
    const auto original = Barra.OnDespuesdeLeer;
    auto pendiente = std::make_shared<bool>(true);
    Barra.OnDespuesdeLeer = [&Barra, original, Grabar = std::move(Grabar), pendiente](QObject* o) {
        if (*pendiente && Barra.Insertar) {
            *pendiente = false;
            Grabar();
        }
        if (original) original(o);
    };
}

}  // namespace vkt::test
