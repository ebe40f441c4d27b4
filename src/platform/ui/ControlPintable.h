#pragma once
// What a data-bound control of a window (entry, lookup, path, bank-account
// and memo fields) offers to TAplicacion::PintarCampos: applying the
// workstation's colour settings to itself. Controls inherit it beside their
// widget class.
//
// Panels take part through dynamic properties of their widget: "Panel" true
// for a panel of a window, "PanelTitulado" true for a titled panel (which
// also loses its bevels in the white design).

namespace vkt::ui {

class ControlPintable {
public:
    virtual ~ControlPintable() = default;
    virtual void Pintar() = 0;
};

}  // namespace vkt::ui
