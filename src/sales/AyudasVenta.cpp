/*
 * Builds the field tables of sales document forms and carries out the steps those forms share
 * around typing, saving and printing. The table builders return plain lists of field descriptions,
 * which FilasDocumentoVenta joins into the table of a whole document. The other functions work on
 * controls, on lines held in memory and on the record last read from a numbered data file, so what
 * they copy from a file depends on the read made before. Refusals come back as false, a status or
 * a message text for the form to act on. Work that follows a save is queued behind its commit, and
 * its failures are shown instead of passed on.
 */
#include "sales/AyudasVenta.h"

#include <optional>

#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "controls/Memoria.h"
#include "app/Aplicacion.h"
#include "data/Importes.h"
#include "data/LecturaClave.h"
#include "data/TablasFichero.h"
#include "data/TablasMemoria.h"
#include "masters/FormularioBusquedaArticulos.h"
#include "masters/FormularioDocumentos_2015.h"
#include "recordbar/Barra.h"
#include "platform/db/DataSet.h"
#include "platform/db/TablaMemoria.h"
#include "platform/db/UnidadTrabajo.h"
#include "platform/security/ClaveSegura.h"
#include "platform/ui/Avisos.h"
#include "recordbar/Dialogos.h"
#include "rules/AyudasDocumento.h"
#include "rules/ModelosImpresion.h"
#include "rules/ParametrosActual.h"
#include "sales/LineasVenta.h"
#include "sales/TF16Comun.h"
#include "sales/TotalesFactura.h"
#include "platform/report/Salida.h"

namespace vkt {

// The group g indexes both tables unchecked, so it must lie between 0 and MaxGruposIVA - 1.
std::vector<CampoFormulario> FilaGrupoIVA(int g, int Pagina, int Fila, int X, const char* Marco) {
    // The names of group 4 are spelled "Iva" where groups 1 to 3 have "IVA", so a name built by
    // adding the number to "PorcentajeIVA" does not find its control. Raising MaxGruposIVA needs a
    // new row here and in campos, or the added entries are null pointers.
    static const char* const nombres[MaxGruposIVA][5] = {
        {"Base1", "PorcentajeIVA1", "CuotaIVA1", "PorcentajeRecargo1", "CuotaRecargo1"},
        {"Base2", "PorcentajeIVA2", "CuotaIVA2", "PorcentajeRecargo2", "CuotaRecargo2"},
        {"Base3", "PorcentajeIVA3", "CuotaIVA3", "PorcentajeRecargo3", "CuotaRecargo3"},
        {"Base4", "PorcentajeIva4", "CuotaIva4", "PorcentajeRecargo4", "CuotaRecargo4"}};
    static const char* const campos[MaxGruposIVA][5] = {{"BIVA1", "PIVA1", "CIVA1", "PREC1", "CREC1"},
                                                        {"BIVA2", "PIVA2", "CIVA2", "PREC2", "CREC2"},
                                                        {"BIVA3", "PIVA3", "CIVA3", "PREC3", "CREC3"},
                                                        {"BIVA4", "PIVA4", "CIVA4", "PREC4", "CREC4"}};
    static const TEntradaTipo tipos[5] = {Importe, Numero, Importe, Numero, Importe};
    std::vector<CampoFormulario> r;
    for (int k = 0; k < 5; ++k) {
        // Each box takes its offset and width from the shared arrays: with X 480, the VAT amount
        // (k = 2) stands at 480 + 152 = 632 and is 108 wide.
        CampoFormulario c = CampoFormulario{nombres[g][k], campos[g][k], 1, Pagina, TeEdit, tipos[k], 0, ""}
                                .En(Fila, X + kXGrupoIVA[k], kAnchoGrupoIVA[k], 0)
                                .Con(McDesactivado);
        r.push_back(Marco ? c.EnGrupo(Marco) : c);
    }
    return r;
}

// The table is put together in pieces because the cost adds a field at two separate places, the
// visible COS among the prices and the hidden IMPCOS among the amounts. Inserting them there keeps
// the order of the other rows the same with and without a cost. The plain and the extended
// description share one position and width, so a form has to show one of them at a time.
std::vector<CampoFormulario> FilasLineaVenta(int Pagina, const PosicionesLinea& P) {
    using C = CampoFormulario;
    constexpr unsigned arriba = McTituloArriba;
    std::vector<C> t = {
        C{"ProductoAux", "NUMCLA", 2, Pagina, TeEdit, Texto, 20, "Artículo"}.En(0, 48, 110).Con(arriba | McMayusculas),
        C{"Producto", "ART", 2, Pagina, TeEdit, Entero, 6, "Código", 0, false, {9, "NOM", "COD,NOM,BAR,REF", true, true}}
            .En(0, 184, 55)
            .Con(arriba)
            .ConSalida(1),
        C{"Descripcion", "DES", 2, Pagina, TeEdit, Texto, 50, "Descripción"}.En(0, 276, P.AnchoDescripcion).Con(arriba),
        C{"DescripcionExtensa", "DESEXT", 2, Pagina, TeMemo, Texto, 0, "Descripción"}
            .En(0, 276, P.AnchoDescripcion)
            .Con(arriba)
            .ConAlto(3),
        C{"TipoIVA", "IVA", 2, Pagina, TeEdit, Entero, 3, "I.V.A.", 0, false, {4, "NOM", "COD,NOM,IGRID,RGRID"}}
            .En(0, P.IVA, 35)
            .Con(arriba)
            .ConSalida(1),
        C{"Cantidad", "CAN", 2, Pagina, TeEdit, Numero, 10, "Unidades"}.En(0, P.Cantidad, P.AnchoCantidad).Con(arriba),
        C{"PrecioBruto", "PREBRU", 2, Pagina, TeEdit, Importe, 12, "Precio Bruto"}
            .En(0, P.PrecioBruto, P.AnchoPrecio)
            .Con(arriba),
    };
    // The box is 80 wide, but the default positions leave 4 pixels between the gross price (653 +
    // 80 = 733) and the discount (737). A form that sets Coste therefore has to move the boxes
    // from the discount on as well.
    if (P.Coste) t.push_back(C{"PrecioCoste", "COS", 2, Pagina, TeEdit, Importe, 12, "Precio Costes"}.En(0, P.Coste, 80).Con(arriba));
    const C resto[] = {
        C{"DescuentoDetalle", "PORDTO", 2, Pagina, TeEdit, Numero, 6, "% Dto."}.En(0, P.Descuento, 45).Con(arriba),
        C{"PrecioNeto", "PRENET", 2, Pagina, TeEdit, Importe, 0, "Precio Neto"}
            .En(0, P.PrecioNeto, P.AnchoNeto)
            .Con(arriba | McDesactivado),
        C{"TotalDetalle", "TOT", 2, Pagina, TeEdit, Importe, 0, "Importe"}
            .En(0, P.Total, P.AnchoTotal)
            .Con(arriba | McDesactivado),
        C{"BrutoDetalle", "IMPBRU", 2, Pagina, TeEdit, Numero, 0, ""}.Con(McOculto),
        C{"ImporteDescuentoDetalle", "IMPDTO", 2, Pagina, TeEdit, Numero, 0, ""}.Con(McOculto),
    };
    for (const C& c : resto) t.push_back(c);
    // Tests the same condition as the visible cost box, so that COS and IMPCOS are both present or
    // both absent.
    if (P.Coste) t.push_back(C{"ImporteCoste", "IMPCOS", 2, Pagina, TeEdit, Numero, 0, ""}.Con(McOculto));
    const C ocultos[] = {
        C{"CodigoBarras", "CODBAR", 2, Pagina, TeEdit, Texto, 14, ""}.Con(McOculto),
        C{"ProductoKit", "KIT", 2, Pagina, TeEdit, Texto, 1, ""}.Con(McOculto),
        C{"PorEcotasa", "PORECO", 2, Pagina, TeEdit, Numero, 0, ""}.Con(McOculto),
        C{"FijoEcotasa", "FIJECO", 2, Pagina, TeEdit, Numero, 0, ""}.Con(McOculto),
        C{"Ecotasa", "ECOTAS", 2, Pagina, TeEdit, Numero, 0, ""}.Con(McOculto),
    };
    for (const C& c : ocultos) t.push_back(c);
    return t;
}

// Works through the cases that need no check first, then compares the risk with the limit, and
// involves the user only when the limit would be passed. The customer's record in data file 10 is
// replaced as the record last read.
bool RiesgoPermiteGrabar(int Cliente, int Fecha, double Total, const std::function<double()>& Guardado) {
    const RParametrosActual& p = ParametrosActual();
    // The read of file 10 is part of the condition because the limit and its dates are taken from
    // that record just below. A customer the file lacks has no limit to apply, so the save goes
    // on.
    if (!p.SiRiesgos || !LeerRegistro1(10, Cliente)) return true;
    const double riesgo = f16::RealLeido(10, "RIESGO");
    const int ini = f16::EnteroLeido(10, "INIRIE"), fin = f16::EnteroLeido(10, "FINRIE");
    // A date of 0 leaves that end of the period open: with INIRIE 0 and FINRIE set, the limit
    // holds for dates up to and including FINRIE.
    if (riesgo <= 0 || (ini != 0 && ini > Fecha) || (fin != 0 && fin < Fecha)) return true;
    // What the stored copy adds is taken out: an edited document does not
    // count twice.
    const double guardado = Guardado ? Guardado() : 0.0;
    const double actual = RiesgoCliente(Cliente, 0);
    // With a limit of 1000, a current risk of 900 that includes 200 from the stored copy, and a
    // new total of 250, the sum is 900 - 200 + 250 = 950 and the save goes on. Rounding first
    // keeps a floating-point remainder from refusing a sum equal to the limit.
    if (RedondearImporte(actual - guardado + Total) <= riesgo) return true;
    // The message shows the risk as it stands, stored copy included, and not the sum that was
    // compared with the limit.
    const QString maximo = ImporteTexto(true, riesgo), ahora = ImporteTexto(true, actual);
    if (!p.ContrasenaRiesgo.isEmpty()) {
        ui::Avisos().Aviso(QStringLiteral("Se ha superado el riesgo, Riesgo Maximo : ") + maximo +
                               QStringLiteral(" - Riesgo Actual: ") + ahora,
                           QStringLiteral("Indique contraseña para continuar grabando"));
        constexpr int kContrasenaRiesgo = 7;
        TAplicacion* app = ObtenerAplicacion();
        // Stays empty when the application offers no password form, and an empty answer refuses
        // the save.
        std::optional<QString> tecleada;
        if (app && app->Servicios.FormularioContrasena) tecleada = app->Servicios.FormularioContrasena(kContrasenaRiesgo);
        // The stored password is a salted hash (or an older clear value).
        return tecleada && security::ComprobarClave(*tecleada, p.ContrasenaRiesgo);
    }
    return ui::Avisos().Confirmar(QStringLiteral("Se ha superado el riesgo, Riesgo Maximo : ") + maximo,
                                  QStringLiteral("Riesgo Actual: ") + ahora + QStringLiteral(", ¿Continuar Grabando?"),
                                  false);
}

// The year, the optional series and the number carry their position in the document's key; the
// remaining rows carry 0. The places come from P, except for the year, the series and the
// customer, which stand at the same spot in each form that uses these rows.
std::vector<CampoFormulario> FilasCabeceraVenta(int Pagina, const CabeceraVenta& P) {
    using C = CampoFormulario;
    // A Salida of 0 means that the place sets no width for a looked-up name, and the field is left
    // without that call.
    const auto en = [](C c, const SitioCabecera& s) {
        c = c.En(s.Fila, s.X, s.Ancho, s.AnchoTitulo);
        return s.Salida ? c.ConSalida(s.Salida) : c;
    };
    std::vector<C> r = {C{"Ano", "ANO", 1, Pagina, TeEdit, Entero, 4, "Año", 1, true}.En(0, 8, 45, 35)};
    if (P.ConSerie)
        r.push_back(C{"Serie", "SER", 1, Pagina, TeEdit, Texto, 5, "Serie", 2, true, {15, "NOM", "COD,NOM"}}
                        .En(0, 96, 45, 40)
                        .ConSalida(1)
                        .Con(McMayusculas));
    // Without a series the number moves up to position 2, so that the key positions run on without
    // a gap.
    const int clave = P.ConSerie ? 3 : 2;
    r.push_back(en(C{"Codigo", "COD", 1, Pagina, TeEdit, Entero, 8, P.TituloCodigo, clave, true}, P.Codigo));
    r.push_back(en(C{"Fecha", "FEC", 1, Pagina, TeFechaCalendar, TEntradaTipo::Fecha, 0, "Fecha", 0, true}, P.Fecha));
    // The customer is looked up among the active ones; a code the file
    // lacks is refused by the form's own rule.
    r.push_back(C{"Cliente", "CLI", 1, Pagina, TeEdit, Entero, 6, "Cliente", 0, true, {10, "NOM", "COD,NOM,NOMCOM,NIF", true, true}}
                    .En(1, 8, 55, 55)
                    .ConSalida(300));
    r.push_back(en(C{"FormaPago", "PAG", 1, Pagina, TeEdit, Entero, 3, P.TituloFormaPago, 0, false, {6, "NOM", "COD,NOM"}},
                   P.FormaPago));
    r.push_back(en(C{"DescuentoCliente", "PORDTO", 1, Pagina, TeEdit, Numero, P.LongitudDescuento, P.TituloDescuento},
                   P.Descuento));
    if (P.Obra.Fila >= 0)
        r.push_back(en(C{"Obra", "OBR", 1, Pagina, TeEdit, Entero, 8, "Obra", 0, false, {64, "NOM", "COD,NOM,NOM_10_CLI", false, true}},
                       P.Obra));
    return r;
}

std::vector<CampoFormulario> FilasDatosCliente(int Pagina) {
    using C = CampoFormulario;
    return {C{"EtiDatosCliente", "", 1, Pagina, TeEtiqueta, Texto, 0, "Datos Cliente"}.En(0, 8, 200),
            C{"NIFCliente", "NIF", 1, Pagina, TeEdit, Texto, 15, "N.I.F."}.En(1, 8, 115, 100),
            C{"NombreCliente", "NOM", 1, Pagina, TeEdit, Texto, 40, "Nombre"}.En(2, 8, 300, 100),
            C{"DireccionCliente", "DIR", 1, Pagina, TeEdit, Texto, 40, "Dirección"}.En(3, 8, 300, 100),
            C{"DireccionCliente2", "DIR2", 1, Pagina, TeEdit, Texto, 40, ""}.En(4, 8, 300, 100),
            C{"PostalCliente", "POS", 1, Pagina, TeEdit, Entero, 5, "C. Postal"}.En(5, 8, 55, 100),
            C{"PoblacionCliente", "POB", 1, Pagina, TeEdit, Texto, 30, "Población"}.En(6, 8, 230, 100),
            C{"ProvinciaCliente", "PRO", 1, Pagina, TeEdit, Texto, 30, "Provincia"}.En(7, 8, 230, 100),
            C{"Telefono", "TEL", 1, Pagina, TeEdit, Texto, 30, "Teléfono"}.En(8, 8, 230, 100),
            C{"Fax", "FAX", 1, Pagina, TeEdit, Texto, 15, "Fax"}.En(9, 8, 115, 100),
            C{"DireccionExtensa", "DIREXT", 1, Pagina, TeMemo, Texto, 0, ""}.En(0, 0).Con(McOculto)};
}

// The headings use the same offsets and widths as the boxes of FilaGrupoIVA, so a change to those
// arrays moves both together. The frame name has to be the same in the headings and in the groups
// for them to share one frame.
std::vector<CampoFormulario> FilasDesgloseIVA(int Pagina, int X) {
    using C = CampoFormulario;
    std::vector<C> r = {
        C{"EtiDesglose", "", 1, Pagina, TeEtiqueta, Texto, 0, "Desglose de I.V.A."}.En(0, X, 200).EnGrupo("GrupoIVA"),
        C{"EtiBase", "", 1, Pagina, TeEtiqueta, Texto, 0, "Base Imponible"}.En(1, X + kXGrupoIVA[0], kAnchoGrupoIVA[0]).EnGrupo("GrupoIVA"),
        C{"EtiPorIVA", "", 1, Pagina, TeEtiqueta, Texto, 0, "% IVA"}.En(1, X + kXGrupoIVA[1], kAnchoGrupoIVA[1]).EnGrupo("GrupoIVA"),
        C{"EtiCuotaIVA", "", 1, Pagina, TeEtiqueta, Texto, 0, "Cuota IVA"}.En(1, X + kXGrupoIVA[2], kAnchoGrupoIVA[2]).EnGrupo("GrupoIVA"),
        C{"EtiPorRec", "", 1, Pagina, TeEtiqueta, Texto, 0, "% Rec."}.En(1, X + kXGrupoIVA[3], kAnchoGrupoIVA[3]).EnGrupo("GrupoIVA"),
        C{"EtiCuotaRec", "", 1, Pagina, TeEtiqueta, Texto, 0, "Cuota Rec."}.En(1, X + kXGrupoIVA[4], kAnchoGrupoIVA[4]).EnGrupo("GrupoIVA")};
    for (int g = 0; g < MaxGruposIVA; ++g)
        for (const C& c : FilaGrupoIVA(g, Pagina, 2 + g, X, "GrupoIVA")) r.push_back(c);
    return r;
}

// Collects the boxes in display order first and places them afterwards in one pass, so that an
// optional box left out closes the gap instead of leaving a hole. Paso has to exceed Ancho for the
// boxes not to touch.
std::vector<CampoFormulario> FilasTotales(int Pagina, const char* Total, const char* Titulo, bool ConPortes,
                                          bool ConCoste, int Ancho, int Paso) {
    using C = CampoFormulario;
    std::vector<C> cajas = {C{"ImporteBruto", "IMPBRU", 1, Pagina, TeEdit, Importe, 0, "Importe Bruto"},
                            C{"DescuentoLineas", "DTOART", 1, Pagina, TeEdit, Importe, 0, "Dto. Líneas"},
                            C{"DescuentoCte", "DTOCLI", 1, Pagina, TeEdit, Importe, 0, "Dto. Cliente"}};
    if (ConPortes)
        cajas.push_back(C{"TotalPortes", "IMPPOR", 1, Pagina, TeEdit, Importe, 0, "Importe Portes"}.Con(McSoloMostrar));
    for (const C& c : {C{"TotalEcotasa", "TOTECO", 1, Pagina, TeEdit, Importe, 0, "Total Ecotasa"},
                       C{"ImporteNeto", "IMPNET", 1, Pagina, TeEdit, Importe, 0, "Importe Neto"},
                       C{"BaseImponibletotal", "TOTBAS", 1, Pagina, TeEdit, Importe, 0, "Base Imponible"},
                       C{"TotalIVA", "TOTIVA", 1, Pagina, TeEdit, Importe, 0, "Total I.V.A."},
                       C{"TotalRecargo", "TOTREC", 1, Pagina, TeEdit, Importe, 0, "Total Recargo"}})
        cajas.push_back(c);
    if (ConCoste) cajas.push_back(C{"TotalCoste", "TOTCOS", 1, Pagina, TeEdit, Importe, 0, "Total Coste"});
    cajas.push_back(C{Total, "TOT", 1, Pagina, TeEdit, Importe, 0, Titulo});
    int x = 8;
    for (C& c : cajas) {
        // The carriage box already carries McSoloMostrar and is not given McDesactivado too; the
        // others are. With Paso 120 the boxes start at 8, 128, 248 and so on.
        c = c.En(0, x, Ancho).Con(McTituloArriba | (c.Marcas & McSoloMostrar ? 0u : unsigned(McDesactivado)));
        x += Paso;
    }
    return cajas;
}

// The table is made in the order of the calls below, with the form's own rows placed between the
// shared ones. Moving a call therefore changes the order of the rows the form receives.
std::vector<CampoFormulario> FilasDocumentoVenta(const TablaDocumentoVenta& T) {
    std::vector<CampoFormulario> t = FilasCabeceraVenta(filas_venta::kCabecera, T.Cabecera);
    const auto anadir = [&t](const std::vector<CampoFormulario>& Filas) { t.insert(t.end(), Filas.begin(), Filas.end()); };
    anadir(T.Propias);
    anadir(FilasLineaVenta(T.Detalle, T.Linea));
    anadir(T.MasLinea);
    anadir(FilasDatosCliente(T.Otros));
    anadir(FilasDesgloseIVA(T.Otros, filas_venta::kDerecha));
    anadir(T.Resto);
    // The step is 4 more than the width, which leaves a gap of 4 pixels between totals boxes.
    anadir(FilasTotales(filas_venta::kTotales, T.Total, T.Titulo, T.ConPortes, T.ConCoste, kAnchoTotal,
                        kAnchoTotal + 4));
    return t;
}

// Bar 0 and an empty field name leave the box without a stored field, so the form has to fill it
// itself. The vertical place is fixed at 18, and boxes of one row differ in X and width.
CampoFormulario CasillaUltimaVenta(int Pagina, const char* Nombre, TEntradaTipo Tipo, const char* Titulo, int X,
                                   int Ancho) {
    return CampoFormulario{Nombre, "", 0, Pagina, TeEdit, Tipo, 0, Titulo}
        .EnPunto(X, 18, Ancho)
        .Con(McTituloArriba | McDesactivado)
        .EnGrupo("GrupoUltimasVentas");
}

// A caller has to look at Falta before using the rest: the other members may be filled, and
// Directo may even be true, while Modelo is 0.
ModeloDocumento ModeloDocumentoEnUso(ClaseDocumento Clase, int ModeloOrden) {
    const RParametrosActual& p = ParametrosActual();
    const bool pedido = Clase == tdPedido;
    ModeloDocumento m;
    if (p.SIImpresoPorSerie) {
        // Returns before loading anything, since 0 names no print-model record.
        if (ModeloOrden == 0) {
            m.Falta = QStringLiteral("No se ha indicado el modelo de impreso");
            return m;
        }
        // Has to come before ParametrosImpresion(), which takes no model number and gives the
        // values loaded here.
        CargarParametrosImpresion(ModeloOrden);
        const RParametrosImpresion& r = ParametrosImpresion();
        m.Modelo = r.ModeloImpreso;
        m.Valorado = r.PedidoValorado;
        // Any class other than tdPedido takes the number of copies for quotations.
        m.Copias = pedido ? r.CopiasPED : r.CopiasPRE;
        if (m.Modelo == 0) m.Falta = QStringLiteral("No se ha configurado el modelo de impreso en la serie");
        // Printed at once unless the model offers the output choice.
        m.Directo = m.Modelo != 5 && !ModeloConCorreo(m.Modelo);
    } else {
        m.Modelo = p.ModeloImpreso;
        m.Valorado = p.PedidoValorado;
        m.Copias = pedido ? p.CopiasPED : p.CopiasPRE;
        if (m.Modelo == 0) m.Falta = QStringLiteral("No se ha configurado el modelo de impreso");
        // Here the choice of output depends on the general SiMail parameter, while the branch
        // above asks the model itself. Model 5 is excluded from direct printing in both.
        m.Directo = m.Modelo != 5 && !p.SiMail;
    }
    return m;
}

// Expects the customer to be the record last read from data file 10 and makes no check of its own.
// Reading another customer from that file before the end would mix the data of two. All the
// controls are used without a null test, so a form has to supply each one.
int CopiarDatosCliente(const ControlesCliente& c) {
    const std::pair<TEntrada*, const char*> copias[] = {
        {c.Direccion, "DIR"}, {c.Direccion2, "DIR2"}, {c.Postal, "POS"}, {c.Poblacion, "POB"}, {c.Provincia, "PRO"},
        {c.NIF, "NIF"},       {c.Nombre, "NOM"},      {c.Telefono, "TEL"}, {c.Fax, "FAX"}};
    for (const auto& [e, campo] : copias) e->SetValor(f16::CampoLeido(10, QString::fromLatin1(campo), QVariant()));
    c.Descuento->SetValor(f16::RealLeido(10, "DTO"));
    // Through its lookup face, so that the method's name shows beside it.
    c.FormaPago->PonerValorControl(f16::EnteroLeido(10, "PAG"));
    QString extendida;
    // The customer file keeps the extended address under EXTFIS; the delivery addresses of file 22
    // keep theirs under DIREXT.
    LeerCampoMemo(10, QStringLiteral("EXTFIS"), extendida);
    c.DireccionExtensa->SetText(extendida);
    // The regime has no control among these, so it is handed back for the caller to apply.
    return f16::EnteroLeido(10, "REGFIS");
}

// Overwrites the address that CopiarDatosCliente puts in the same controls, so where both are used
// this one has to run second. The discount and the payment method are left as they are.
bool CopiarDireccionEntrega(const ControlesCliente& c, int Cliente, int Centro) {
    if (!LeerRegistro2(22, Cliente, Centro)) return false;
    const std::pair<TEntrada*, const char*> copias[] = {
        {c.Direccion, "DIR"}, {c.Direccion2, "DIR2"}, {c.Postal, "POS"},     {c.Poblacion, "POB"},
        {c.Provincia, "PRO"}, {c.Nombre, "DES"},      {c.Telefono, "TEL"}, {c.Fax, "FAX"}};
    for (const auto& [e, campo] : copias) e->SetValor(f16::CampoLeido(22, QString::fromLatin1(campo), QVariant()));
    QString extendida;
    LeerCampoMemo(22, QStringLiteral("DIREXT"), extendida);
    c.DireccionExtensa->SetText(extendida);
    return true;
}

// Goes over the lines twice, first to remove the empty ones and then to write the header values
// into those that remain. An inactive table is left alone, and a field name the table lacks raises
// ErrorBD.
void CopiarCabeceraLineas(db::TTablaMemoria& d, const QVariant& Fecha, const QVariant& Cliente,
                          const std::vector<std::pair<QString, QVariant>>& Otros) {
    if (!d.Active()) return;
    const auto indice = [&d](const QString& campo) {
        const int i = d.IndiceCampo(campo);
        if (i < 0) throw db::ErrorBD(QStringLiteral("El campo %1 no existe").arg(campo));
        return i;
    };
    const int des = indice(QStringLiteral("DES")), art = indice(QStringLiteral("ART")), can = indice(QStringLiteral("CAN"));
    // The loop moves on only when a line is kept: after a deletion the following line takes the
    // current place, and a further Next would skip it.
    for (d.First(); !d.Eof();) {
        // One filled value is enough to keep a line: no description and article 0 but 3 units
        // stays. The price is not looked at.
        if (TextoDe(d.Valor(des)).isEmpty() && EnteroDe(d.Valor(art)) == 0 && RealDe(d.Valor(can)) == 0)
            d.Delete();
        else
            d.Next();
    }
    // Each line written once with every header value.
    std::vector<std::pair<int, QVariant>> valores{{indice(QStringLiteral("FEC")), Fecha},
                                                  {indice(QStringLiteral("CLI")), Cliente}};
    // All positions are resolved before the first Edit, so an unknown field name cannot leave some
    // lines with the new header values and others without them.
    for (const auto& [campo, valor] : Otros) valores.emplace_back(indice(campo), valor);
    for (d.First(); !d.Eof(); d.Next()) {
        d.Edit();
        for (const auto& [i, valor] : valores) d.SetValor(i, valor);
        d.Post();
    }
}

// A line counts as empty when all five boxes are blank or zero. A price of 12 with nothing else
// typed is thus SinDescripcion and not Vacia, so the form can tell the user instead of dropping
// the line.
EstadoLinea ComprobarLineaTecleada(TEntrada* ProductoAux, TEntrada* Producto, TEntrada* Descripcion,
                                   TEntrada* Cantidad, TEntrada* PrecioBruto) {
    const bool sinDescripcion = Descripcion->Text().trimmed().isEmpty();
    if (ProductoAux->Text().trimmed().isEmpty() && Producto->Valor().toInt() == 0 && sinDescripcion &&
        Cantidad->Valor().toDouble() == 0 && PrecioBruto->Valor().toDouble() == 0)
        return EstadoLinea::Vacia;
    return sinDescripcion ? EstadoLinea::SinDescripcion : EstadoLinea::Completa;
}

report::Salida ElegirSalidaDocumento(TFormularioDocumentos_2015& d, const std::function<void(TFormularioDocumentos_2015&)>& Prueba,
                                     int& Copias) {
    // Prueba takes the place of the dialog and has to set TipoSalida itself, since the result is
    // read from there either way.
    if (Prueba) Prueba(d);
    else d.Execute();
    const int salida = d.TipoSalida;
    // The number of copies passed in survives for the codes 0 and 2; with 3 copies and code 1 it
    // becomes 1.
    if (salida != 0 && salida != 2) Copias = 1;
    return report::SalidaImpresionDesdeDialogo(salida);
}

void TrasConfirmar(const QString& Aviso, std::function<void()> Hacer) {
    // The message and the work are held by value because they may run after this function has
    // returned. Whatever Hacer refers to must also live until the commit.
    db::UnidadTrabajo::DespuesDeConfirmar([Aviso, Hacer = std::move(Hacer)] { PasoTrasGrabar(Aviso, Hacer); });
}

// The save is already committed when this runs, so an exception could not undo it and would merely
// upset the caller; it ends here as a message. An empty Hacer throws std::bad_function_call and is
// reported in the same way.
void PasoTrasGrabar(const QString& Aviso, const std::function<void()>& Hacer) {
    try {
        Hacer();
    } catch (const db::ErrorBD& e) {
        ui::Avisos().Aviso(Aviso, e.Mensaje());
    } catch (const std::exception& e) {
        ui::Avisos().Aviso(Aviso, QString::fromUtf8(e.what()));
    }
}

// Reads the columns in the order of Campos, so that f[k] belongs to Campos[k] throughout. Campos
// must name at least one field, or the SELECT has no columns, and the line number is copied only
// if LIN is among them.
void CopiarLineasFacturaVenta(db::TDataSet& Lineas, const QStringList& Campos, int AnoOrigen,
                              const QString& SerieOrigen, int CodigoOrigen, int Ano, const QString& Serie, int Codigo) {
    const TablaFichero lin = AbrirTablaFichero(20);
    QStringList cols;
    for (const QString& c : Campos) cols << lin.Col(c);
    for (const QVariantList& f : lin.Filas(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND %4 = ? AND %5 = ? ORDER BY %6")
                                               .arg(cols.join(QStringLiteral(", ")), lin.Nombre, lin.Col("ANO"),
                                                    lin.Col("SER"), lin.Col("COD"), lin.Col("LIN")),
                                           {AnoOrigen, SerieOrigen, CodigoOrigen})) {
        const int des = int(Campos.indexOf(QStringLiteral("DES")));
        // The description is optional in Campos; without it the lines are copied with no progress
        // message.
        if (des >= 0) ActualizarMensaje(TextoDe(f[des]));
        Lineas.Append();
        Lineas.SetValor("ANO", Ano);
        Lineas.SetValor("SER", Serie);
        Lineas.SetValor("COD", Codigo);
        // This runs after the new keys are set, so ANO, SER or COD in Campos would put the source
        // invoice's key back into the line.
        for (int k = 0; k < Campos.size(); ++k)
            if (Lineas.ExisteCampo(Campos[k])) Lineas.SetValor(Campos[k], f[k]);
        Lineas.Post();
    }
}

// ArticuloDelTexto does the search and the choice; what follows turns its result into the state of
// the controls. An article number of 0 stands for no article, and noCodificado tells a code
// without a match from a list left without choosing.
bool ArticuloTecleado(TEntrada* Aux, TEntrada* Producto, TEntrada* Descripcion, TMemoria* DescripcionExtensa,
                      TEntradaConsulta& Seleccion, std::unique_ptr<db::TTablaMemoria>& Tabla,
                      const QString& NombreTabla, bool BorraDescripcion) {
    const QString texto = Aux->Text().trimmed();
    if (texto.isEmpty()) return false;
    bool noCodificado = false, elegido = false;
    int art = 0;
    try {
        // Each article counts once, however many of its codes match.
        art = ArticuloDelTexto(texto, Seleccion, Tabla, NombreTabla, noCodificado, elegido);
    } catch (const db::ErrorBD&) {
        // The assignment to art did not take place, so it is still 0 and the refusal below
        // applies.
        noCodificado = true;  // a failed read counts as no match
    }
    if (art == 0) {
        if (noCodificado) {
            if (BorraDescripcion) {
                Descripcion->SetValor(QString());
                DescripcionExtensa->SetText(QString());
            }
            ui::Avisos().Aviso(QStringLiteral("Producto no codificado"), QString());
        }
        Producto->SetValor(0);
        Aux->SetValor(QString());
        // Comes after the message, so that the focus ends in the box once the user has closed it.
        Aux->setFocus();
        return false;
    }
    Producto->SetValor(art);
    // A code that led straight to its article stays as typed: "A-12" for article 345 remains
    // "A-12", whereas picking 345 from the list shows "345".
    if (elegido) Aux->SetValor(QString::number(art));
    return true;
}

// Works in the opposite direction to ArticuloTecleado, from the number to the box. On failure it
// clears the box but leaves the number in Producto for the caller to deal with.
bool ArticuloDelNumero(TEntrada* Aux, TEntrada* Producto) {
    const int art = Producto->Valor().toInt();
    // Article 0 stops the test before data file 9 is read.
    if (art != 0 && LeerRegistro1(9, art)) {
        Aux->SetValor(QString::number(art));
        return true;
    }
    Aux->SetValor(QString());
    return false;
}

// Sets the number alone; the article box can then be brought into line with ArticuloDelNumero.
bool ArticuloBuscado(TEntrada* Producto) {
    TFormularioBusquedaArticulos b;
    b.Execute();
    if (b.Articulo == 0) return false;
    Producto->SetValor(b.Articulo);
    return true;
}

void FacturaBuscadaElegida(db::TTablaMemoria& Busqueda, int Elegido, bool Copiar,
                           const std::function<void(int Ano, const QString& Serie, int Codigo)>& Importar,
                           TBarra* Barra1, TEntrada* Ano, TEntrada* Serie, TEntrada* Codigo) {
    // LIN is the row number within the search list. A row that can no longer be found is treated
    // like no choice at all.
    if (Elegido == 0 || !Busqueda.Locate({QStringLiteral("LIN")}, {Elegido})) return;
    // The keys are copied out first, so the import does not depend on where the search table
    // stands.
    const int ano = EnteroDe(Busqueda.Valor("ANO")), cod = EnteroDe(Busqueda.Valor("COD"));
    const QString ser = TextoDe(Busqueda.Valor("SER"));
    if (Copiar) {
        Importar(ano, ser, cod);
        return;
    }
    Ano->SetValor(ano);
    Serie->SetValor(ser);
    Codigo->SetValor(cod);
    // All three keys have to be in their controls before this call, which makes the bar read the
    // invoice. The 3 agrees with the key position FilasCabeceraVenta gives the number of a
    // document with a series.
    Barra1->SalidaCampoClave(3, Codigo);
}

}  // namespace vkt
