/*
 * Turns a document and a model number into a call of a print routine, for delivery notes, invoices
 * and quotations. Each kind of document has its own routine table, built on first use and shared
 * for the rest of the program, and a chooser that picks a slot by model and, for some models, by
 * output. The print functions then check that the slot holds a routine, run the table's optional
 * preliminary check and call the routine once or once per copy. False means nothing was run; true
 * can also mean that the request ended in a notice or a declined output.
 */
#include "printing/Despachadores.h"

#include "printing/DisenoConfigurable.h"
#include "printing/ImpresionMatricial.h"
#include "printing/ImpresionPedido.h"
#include "printing/ImpresionPresupuesto.h"
#include "printing/Modelo5.h"
#include "printing/ModelosEtiquetas.h"
#include "printing/ModelosFirma.h"
#include "printing/ProcesosAlbaran.h"
#include "data/LecturaClave.h"
#include "platform/ui/Avisos.h"
#include "printing/CabeceraImpresion.h"
#include "platform/report/Salida.h"

namespace vkt {

namespace {

// Fills the table for invoices (Factura true) or delivery notes. Each lambda unpacks the common
// argument record into its layout's own parameter list, so every slot can be called the same way.
// A slot left empty is no error here: the print functions find it empty and return false.
TRutinasImpresion RutinasIniciales(bool Factura) {
    TRutinasImpresion r;
    if (Factura) {
        r.Modelo[5] = [](const ArgumentosImpresion& a) {
            ImprimirFacturaModelo5(a.Ano, a.Serie, a.Codigo, a.Salida, a.Mail, a.Asunto, a.Mensaje);
        };
        r.Modelo[14] = [](const ArgumentosImpresion& a) {
            ImprimirFacturaModelo14(a.Ano, a.Serie, a.Codigo, a.Salida, a.Mail, a.Asunto, a.Mensaje);
        };
        r.Modelo[19] = [](const ArgumentosImpresion& a) {
            ImprimirFacturaModelo19(a.Ano, a.Serie, a.Codigo, a.Salida, a.Mail, a.Asunto, a.Mensaje);
        };
        r.Modelo[17] = [](const ArgumentosImpresion& a) {
            ImprimirFacturaModelo17(a.Ano, a.Serie, a.Codigo, a.Salida, a.Mail, a.Asunto, a.Mensaje);
        };
        r.Modelo[15] = [](const ArgumentosImpresion& a) {
            ImprimirFacturaModelo15(a.Ano, a.Serie, a.Codigo, a.Salida, a.Mail, a.Asunto, a.Mensaje);
        };
        r.Modelo[16] = [](const ArgumentosImpresion& a) {
            ImprimirFacturaModelo16(a.Ano, a.Serie, a.Codigo, a.Salida, a.Mail, a.Asunto, a.Mensaje);
        };
        // This is the invoice slot that receives EsCopia; the numbered invoice layouts above are
        // not told which copy they print.
        r.Disenado = [](const ArgumentosImpresion& a) {
            ImprimirFacturaDisenado(a.Ano, a.Serie, a.Codigo, a.Modelo, a.Salida, a.Mail, a.Asunto, a.Mensaje,
                                    a.EsCopia);
        };
    } else {
        // Delivery-note routines also take Valorado, which the invoice ones do without.
        r.Modelo[5] = [](const ArgumentosImpresion& a) {
            ImprimirAlbaranModelo5(a.Ano, a.Serie, a.Codigo, a.Valorado, a.Salida, a.Mail, a.Asunto, a.Mensaje);
        };
        r.Disenado = [](const ArgumentosImpresion& a) {
            ImprimirAlbaranDisenado(a.Ano, a.Serie, a.Codigo, a.Valorado, a.Modelo, a.Salida, a.Mail, a.Asunto,
                                    a.Mensaje);
        };
        r.Modelo[14] = [](const ArgumentosImpresion& a) {
            ImprimirAlbaranModelo14(a.Ano, a.Serie, a.Codigo, a.Valorado, a.Salida, a.Mail, a.Asunto, a.Mensaje);
        };
        r.Modelo[19] = [](const ArgumentosImpresion& a) {
            ImprimirAlbaranModelo19(a.Ano, a.Serie, a.Codigo, a.Valorado, a.Salida, a.Mail, a.Asunto, a.Mensaje);
        };
        r.Modelo[17] = [](const ArgumentosImpresion& a) {
            ImprimirAlbaranModelo17(a.Ano, a.Serie, a.Codigo, a.Valorado, a.Salida, a.Mail, a.Asunto, a.Mensaje);
        };
        r.Modelo[15] = [](const ArgumentosImpresion& a) {
            ImprimirAlbaranModelo15(a.Ano, a.Serie, a.Codigo, a.Valorado, a.Salida, a.Mail, a.Asunto, a.Mensaje);
        };
        r.Modelo[16] = [](const ArgumentosImpresion& a) {
            ImprimirAlbaranModelo16(a.Ano, a.Serie, a.Codigo, a.Valorado, a.Salida, a.Mail, a.Asunto, a.Mensaje);
        };
        r.Agrupado = [](const ArgumentosImpresion& a) {
            ImprimirAlbaranAgrupado(a.Ano, a.Serie, a.Codigo, a.Valorado, a.Modelo, a.Salida, a.Mail, a.Asunto,
                                    a.Mensaje);
        };
    }
    // Runs after the assignments above, so a slot it sets replaces the one set here.
    RegistrarModelosEtiquetas(r, Factura);
    return r;
}

// How a model is printed: which routine and whether once or per copy.
struct Eleccion {
    // Points into one of the static tables, so it stays valid after the chooser returns. Null
    // means the model has no route; it can also point to an empty slot, so callers test both the
    // pointer and the routine.
    const RutinaImpresion* Rutina = nullptr;
    // When true the copy count is ignored altogether: the routine runs once even for Copias 0.
    bool UnaVez = false;
};

bool EsImpresoraTexto(int Modelo) { return Modelo == 114 || Modelo == 119 || Modelo == 124; }

// Models 12, 20 to 99 and those below 1 get no route. The special numbers from 114 to 131 must be
// tested before the general case of 100 and above, which would otherwise take them all to
// Disenado.
Eleccion ElegirAlbaran(const TRutinasImpresion& r, int Modelo, report::Salida Salida) {
    if (Modelo == 1) return {&r.Modelo[1], true};
    if ((Modelo >= 2 && Modelo <= 11) || (Modelo >= 13 && Modelo <= 19)) return {&r.Modelo[Modelo], false};
    if (EsImpresoraTexto(Modelo))
        return Salida == report::Salida::Impresora ? Eleccion{&r.Impresora, true}
                                                                            : Eleccion{&r.Disenado, false};
    // The reverse of the case above: here the printer repeats per copy and the other outputs run
    // once. Three copies to PDF give one run for model 131 but three for model 114.
    if (Modelo == 131)
        return Salida == report::Salida::Impresora ? Eleccion{&r.Impresora, false}
                                                                            : Eleccion{&r.Disenado, true};
    if (Modelo == 129) return {&r.Agrupado, false};
    if (Modelo >= 100) return {&r.Disenado, false};
    return {};
}

// Unlike delivery notes, invoices have no special case for 129 or 131: both fall to Disenado, once
// per copy on any output.
Eleccion ElegirFactura(const TRutinasImpresion& r, int Modelo, report::Salida Salida) {
    if (Modelo == 1) return {&r.Modelo[1], true};
    if ((Modelo >= 2 && Modelo <= 11) || (Modelo >= 13 && Modelo <= 19)) return {&r.Modelo[Modelo], false};
    if (EsImpresoraTexto(Modelo))
        return Salida == report::Salida::Impresora ? Eleccion{&r.Impresora, true}
                                                                            : Eleccion{&r.Disenado, false};
    if (Modelo >= 100) return {&r.Disenado, false};
    return {};
}

// Copy captions of delivery-note model 132.
QString TextoCopia(int Copia) {
    if (Copia == 1) return QStringLiteral("Copia Cliente");
    if (Copia == 2) return QStringLiteral("Copia Almacen");
    // Any copy after the second, so a fourth copy repeats the third one's caption.
    return QStringLiteral("Copia Oficina");
}

}  // namespace

// Built on the first call and returned by reference: a routine or check replaced through it is
// used by every later print.
TRutinasImpresion& RutinasAlbaran() {
    static TRutinasImpresion r = RutinasIniciales(false);
    return r;
}

TRutinasImpresion& RutinasFactura() {
    static TRutinasImpresion r = RutinasIniciales(true);
    return r;
}

TRutinasImpresion& RutinasPedido() {
    static TRutinasImpresion r = RutinasPedidoIniciales();
    return r;
}

TRutinasImpresion& RutinasPresupuesto() {
    static TRutinasImpresion r = RutinasPresupuestoIniciales();
    return r;
}

namespace {
// Calls the routine chosen once, or once per copy.
bool ImprimirEleccion(const Eleccion& e, const ArgumentosImpresion& a, int Copias,
                      const ComprobacionImpresion& Antes = {}) {
    // Tested before the preliminary check, so Antes never runs for a model that cannot be printed.
    if (!e.Rutina || !*e.Rutina) return false;
    // Once per call, not per copy; a refusal stops all the copies.
    if (Antes && !Antes(a)) return false;
    if (e.UnaVez) {
        (*e.Rutina)(a);
        return true;
    }
    for (int copia = 1; copia <= Copias; ++copia) (*e.Rutina)(a);
    return Copias > 0;
}
}  // namespace

namespace {
// A quotation stored as a proforma invoice (PROFOR "*").
bool EsProforma(int Ano, int Codigo) {
    // The field is looked at only after the record has been read. A quotation that is not found
    // counts as no proforma, so model 112 takes Carta for it.
    return LeerRegistro(40, {Ano, Codigo}) && cabecera::Texto(40, "PROFOR") == QLatin1String("*");
}

// Models 1, 3, 4, 12 and 13 have no route for quotations. The document's key is needed only for
// model 112, whose routine depends on the stored record.
Eleccion ElegirPresupuesto(const TRutinasImpresion& r, int Ano, int Codigo, int Modelo, report::Salida Salida) {
    switch (Modelo) {
    case 2: case 5: case 6: case 7: case 8: case 9: case 10: case 11: case 14: case 15: case 16: case 17: case 18:
    case 19: return {&r.Modelo[Modelo], false};
    case 112: return {EsProforma(Ano, Codigo) ? &r.Disenado : &r.Carta, false};
    case 114:
        return Salida == report::Salida::Impresora ? Eleccion{&r.Impresora, true}
                                                                            : Eleccion{&r.Disenado, false};
    // Both reuse the layout of model 5, run once whatever the output and the number of copies.
    case 119: case 124: return {&r.Modelo[5], true};
    default: break;
    }
    if (Modelo >= 100) return {&r.Disenado, false};
    return {};
}
}  // namespace

bool ProcesosPresupuesto::ImprimirPresupuesto(int Ano, int Codigo, int Modelo, int Copias, int SinIVA, report::Salida Salida,
                                              const QString& Mail, const QString& Asunto, const QString& Mensaje) {
    // Filled by position: the empty text is the series, which quotations do not use, and the true
    // is Valorado. SinIVA is set apart, on the next line.
    ArgumentosImpresion a{Ano, QString(), Codigo, true, Modelo, Salida, Mail, Asunto, Mensaje, false};
    a.SinIVA = SinIVA;
    const Eleccion e = ElegirPresupuesto(RutinasPresupuesto(), Ano, Codigo, Modelo, Salida);
    if (!e.Rutina || !*e.Rutina) return false;
    if ((Modelo == 7 || Modelo == 8) && Salida == report::Salida::PDF) {
        // Told once here, however many copies were asked for.
        ui::Avisos().Aviso(QStringLiteral("El modelo de impreso %1 no admite salida en PDF").arg(Modelo), QString());
        return true;
    }
    // The notice does not end the call: the routine still runs, with the output it was asked for.
    const bool soloImpresora = Modelo == 2 || Modelo == 6 || (Modelo >= 9 && Modelo <= 11) || Modelo == 18;
    if (soloImpresora && Salida != report::Salida::Impresora && Copias > 0)
        ui::Avisos().Aviso(QStringLiteral("El modelo de impreso %1 sólo se imprime en la impresora").arg(Modelo),
                           QString());
    // Asked once before the copies rather than in each run. Without the printer the call ends with
    // true, as a request already dealt with.
    if (Modelo == 18 && Copias > 0 && !ImpresoraMatricialDisponible()) return true;
    return ImprimirEleccion(e, a, Copias, RutinasPresupuesto().Antes);
}

bool ProcesosPresupuesto::ImprimirPresupuestoFoto(int Ano, int Codigo, int Modelo, int Copias, int SinIVA,
                                                  report::Salida Salida, const QString& Mail, const QString& Asunto,
                                                  const QString& Mensaje) {
    if (Modelo != 112) return false;
    ArgumentosImpresion a{Ano, QString(), Codigo, true, Modelo, Salida, Mail, Asunto, Mensaje, false};
    a.SinIVA = SinIVA;
    // No preliminary check is passed, so the one of the quotation table is not run for this
    // layout.
    return ImprimirEleccion({&RutinasPresupuesto().Foto, false}, a, Copias);
}

// ProcesosPedido::ImprimirPedido lives with the order layouts (ImpresionPedido.cpp).

bool ProcesosAlbaran::ImprimirAlbaran(int Ano, const QString& Serie, int Codigo, int Modelo, int Copias, bool Valorado, report::Salida Salida,
                     const QString& Mail, const QString& Asunto, const QString& Mensaje) {
    // The caption lives in shared state and the last one stays there after a run of model 132;
    // clearing it first keeps it out of the next document.
    ProcesosAlbaran::Estado().TextoCopia.clear();
    const Eleccion e = ElegirAlbaran(RutinasAlbaran(), Modelo, Salida);
    if (!e.Rutina || !*e.Rutina) return false;
    const ArgumentosImpresion a{Ano, Serie, Codigo, Valorado, Modelo, Salida, Mail, Asunto, Mensaje, false};
    if (RutinasAlbaran().Antes && !RutinasAlbaran().Antes(a)) return false;
    // When this check or the next declines the output, no routine runs but the result is true: the
    // model exists, so the caller must not take it for an unknown one.
    if (!AdmiteSalidaEtiquetas(Modelo, Salida, false)) return true;
    if (!AdmiteSalidaFirma(Modelo, Salida, false)) return true;
    if (e.UnaVez) {
        (*e.Rutina)(a);
        return true;
    }
    for (int copia = 1; copia <= Copias; ++copia) {
        // Set before each run because the routine gets no copy number in its arguments.
        if (Modelo == 132) ProcesosAlbaran::Estado().TextoCopia = TextoCopia(copia);
        (*e.Rutina)(a);
    }
    return Copias > 0;
}

bool ProcesosFactura::ImprimirFactura(int Ano, const QString& Serie, int Codigo, int Modelo, int Copias, report::Salida Salida,
                     const QString& Mail, const QString& Asunto, const QString& Mensaje) {
    const Eleccion e = ElegirFactura(RutinasFactura(), Modelo, Salida);
    if (!e.Rutina || !*e.Rutina) return false;
    ArgumentosImpresion a{Ano, Serie, Codigo, true, Modelo, Salida, Mail, Asunto, Mensaje, false};
    if (RutinasFactura().Antes && !RutinasFactura().Antes(a)) return false;
    if (!AdmiteSalidaEtiquetas(Modelo, Salida, true)) return true;
    if (!AdmiteSalidaFirma(Modelo, Salida, true)) return true;
    if (e.UnaVez) {
        (*e.Rutina)(a);
        return true;
    }
    // Three copies of model 100 carry EsCopia false, true, true; three of model 114 carry false
    // each time. Comparing the slot's address tells whether Disenado was chosen, whatever the
    // model number.
    for (int copia = 1; copia <= Copias; ++copia) {
        // The designed layout marks the later copies, except on the models
        // that have a plain-text printer form.
        a.EsCopia = e.Rutina == &RutinasFactura().Disenado && copia > 1 && !EsImpresoraTexto(Modelo);
        (*e.Rutina)(a);
    }
    // With Copias 0 or less the loop does not run and the result is false.
    return Copias > 0;
}

}  // namespace vkt
