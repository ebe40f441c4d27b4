/*
 * Loads a delivery note into one process-wide print state and works out how many lines it will
 * print. LeerDatosAlbaran reads the header from data file 17 and then goes through the lines of
 * data file 18, either counting them, copying them to temporary data file 75, or merging them
 * there by article. The header has to come first, because the line count also depends on its VAT
 * groups and its work.
 */
#include "printing/ProcesosAlbaran.h"

#include <QStringList>

#include "app/Aplicacion.h"
#include "data/Consultas.h"
#include "data/Escritura.h"
#include "data/Importes.h"
#include "data/LecturaClave.h"
#include "data/Textos.h"
#include "platform/ui/Avisos.h"
#include "recordbar/Dialogos.h"
#include "printing/CabeceraImpresion.h"
#include "rules/ParametrosActual.h"
#include "rules/TextosImpresion.h"

namespace vkt::ProcesosAlbaran {

using namespace cabecera;

TEstadoAlbaran& Estado() {
    static TEstadoAlbaran estado;
    return estado;
}

void LimpiarDatosCabecera() {
    TEstadoAlbaran& e = Estado();
    LimpiarCabeceraComun(e);
    TEstadoAlbaran limpio;
    // LimpiarCabeceraComun has already reset what it must in the shared part, so that part is
    // carried over as it stands. TextoCopia is carried separately, and the remaining fields of the
    // delivery note take their defaults from the fresh object.
    static_cast<TEstadoImpresionComun&>(limpio) = std::move(static_cast<TEstadoImpresionComun&>(e));
    limpio.TextoCopia = std::move(e.TextoCopia);
    e = std::move(limpio);
}

void LimpiarDatosLinea() { LimpiarLineaComun(Estado()); }

namespace {

// Expects the delivery note to be the current record of data file 17. Each lookup below stands
// alone: when a record is missing, its fields keep the value they had.
void LeerCabecera(TEstadoAlbaran& e, const QString& Serie) {
    LeerCabeceraComun(17, e);
    const int pago = Entero(17, "PAG");
    e.NumIvas = LeerGruposIva(17, e.TablaIva);
    // The series can only switch the heading off; without the mark, ImprimirCabecera stays as it
    // was.
    if (ModeloConMembreteSerie(ParametrosActual().ModeloImpreso) && LeerRegistro1(15, Serie) &&
        Texto(15, "NOCAB") == QLatin1String("*"))
        e.ImprimirCabecera = false;
    e.CtaContableCliente = CuentaContableCliente(e.CodCliente);
    if (LeerRegistro1(21, e.CodRepresentante)) e.NomRepresentante = Texto(21, "NOM");
    if (LeerRegistro2(53, e.CodCliente, e.ObraCliente)) e.DesObraCliente = Texto(53, "NOM");
    if (LeerRegistro1(64, e.Obra)) e.DesObra = Texto(64, "NOM");
    if (LeerRegistro1(6, pago)) e.FPagoDescripcion = Texto(6, "NOM");
    if (LeerRegistro1(10, e.CodCliente)) {
        e.TelefonoCliente = Texto(10, "TEL");
        e.CCCCliente = Texto(10, "CCC");
        e.NProveedor = Texto(10, "NPRO");
    }
}

const QChar kSep(0x00FF);

// Writes ten decimals with a point whatever the regional settings: 12.5 becomes "12.5000000000".
QString Real(double x) { return QString::number(x, 'f', 10); }

// A record of data file 75 under its key, with its reference, unit and memo.
void GrabarLinea75(int Ano, const QString& Serie, int Codigo, int Lin, int Art, const QString& Des, double Can,
                   double Pre, double PorDto, double Tot, const QString& Ref, const QString& UniMed,
                   const QString* Memo) {
    const QStringList clave = {QString::number(Ano), Serie, QString::number(Codigo), QString::number(Lin)};
    // The insertion takes the four key values followed by article, description, quantity, price,
    // discount and total, in that order. The list is built on a copy because the bare key is
    // needed again below, where the updates look for the record just inserted.
    InsertarRegistroComprobado(75, QStringList(clave) << QString::number(Art) << Des << Real(Can) << Real(Pre)
                                                      << Real(PorDto) << Real(Tot));
    ModificarRegistroComprobado(75, clave, QStringLiteral("REF,UNIMED"), {Ref, UniMed});
    // A null Memo leaves DESEXT alone, whereas a pointer to an empty text still writes it.
    if (Memo) ModificarCampoMemoLista(75, clave, QStringLiteral("DESEXT"), *Memo);
}

// The lines of the grouped file a record prints on: its memo wrapped at 35
// characters, or its description on one or two lines of 35.
int LineasAgrupadas(const QString& Des, const QString& Memo) {
    QStringList l;
    if (ParametrosActual().VentasConMemo) return DividirTextoEnLineas(Memo, 35, true, 100, l);
    DividirTextoLineas(Des, 35, 2, l);
    // value(1) gives an empty string when there is no second line, so an empty or short
    // description counts as one line.
    return l.value(1).isEmpty() ? 1 : 2;
}

// The delivery note's lines merged by article into data file 75: text
// lines first and as they are, each article once with its quantities
// summed, the price, discount and texts of its first line.
void Agrupar(TEstadoAlbaran& e, int Ano, const QString& Serie, int Codigo) {
    const bool memo = ParametrosActual().VentasConMemo;
    AbrirMensaje(QStringLiteral("Agrupando Productos..."), false);
    // The one group being added up. The query sorts by ART first, so lines of the same article
    // arrive together and a single open group is enough; sorting otherwise would split an article
    // over several records.
    struct Grupo {
        bool Abierto = false;
        int Ano = 0, Cod = 0, Art = 0;
        QString Ser, Des, Ref, UniMed, Memo;
        double Pre = 0, PorDto = 0, Can = 0, Tot = 0;
    } g;
    int k = 0;
    // Writes the open group and empties it. With no group open it does nothing, which covers the
    // first article, and a note without lines or with text lines only.
    auto cerrar = [&] {
        if (!g.Abierto) return;
        ++k;
        // The printed total is what the grouped lines amount to on the
        // document, so the printed note adds up whatever their prices.
        GrabarLinea75(g.Ano, g.Ser, g.Cod, k, g.Art, g.Des, g.Can, g.Pre, g.PorDto, RedondearImporte(g.Tot), g.Ref,
                      g.UniMed, memo ? &g.Memo : nullptr);
        e.LineasDocumento += LineasAgrupadas(g.Des, g.Memo);
        g = Grupo{};
    };
    auto lineas = AbrirConsultaFichero(18, QStringLiteral("ART,ANO,SER,COD,LIN"),
                                       QStringLiteral("REF_9_ART,UNIMED_9_ART,DES,CAN,PREBRU,PORDTO,TOT,DESEXT"),
                                       CondicionesClave(Ano, Serie, Codigo));
    for (; lineas && !lineas->Eof(); lineas->Next()) {
        const int art = lineas->Entero(QStringLiteral("ART"));
        const QString des = lineas->Texto(QStringLiteral("DES"));
        const QString desext = memo ? QuitarLineasFinales(lineas->Texto(QStringLiteral("DESEXT"))) : QString();
        ActualizarMensaje(QStringLiteral("Producto: ") + des);
        // Text lines use the same counter k as the groups, so the LIN values in data file 75 run
        // on without gaps. Two text lines followed by two articles give 1, 2, 3 and 4.
        if (art == 0) {
            ++k;
            GrabarLinea75(lineas->Entero(QStringLiteral("ANO")), lineas->Texto(QStringLiteral("SER")),
                          lineas->Entero(QStringLiteral("COD")), k, 0, des, lineas->Real(QStringLiteral("CAN")),
                          lineas->Real(QStringLiteral("PREBRU")), lineas->Real(QStringLiteral("PORDTO")),
                          lineas->Real(QStringLiteral("TOT")), QString(), QString(), memo ? &desext : nullptr);
            e.LineasDocumento += LineasAgrupadas(des, desext);
            continue;
        }
        // A change of article closes the previous group, and the new one takes its price, discount
        // and texts from this line.
        if (!g.Abierto || art != g.Art) {
            cerrar();
            g.Abierto = true;
            g.Ano = lineas->Entero(QStringLiteral("ANO"));
            g.Ser = lineas->Texto(QStringLiteral("SER"));
            g.Cod = lineas->Entero(QStringLiteral("COD"));
            g.Art = art;
            g.Des = des;
            g.Pre = lineas->Real(QStringLiteral("PREBRU"));
            g.PorDto = lineas->Real(QStringLiteral("PORDTO"));
            g.Ref = lineas->Texto(QStringLiteral("REF_9_ART"));
            g.UniMed = lineas->Texto(QStringLiteral("UNIMED_9_ART"));
            g.Memo = desext;
        }
        // Quantities are rounded at each step, but the total is added unrounded and rounded once
        // when the group closes. With 2 units at 10 and 1 unit at 8, and no discount, the record
        // gets quantity 3, price 10 and total 28, so its total need not equal quantity times
        // price.
        g.Can = Redondear(2, g.Can + lineas->Real(QStringLiteral("CAN")));
        g.Tot += lineas->Real(QStringLiteral("TOT"));
    }
    CerrarConsulta(lineas);
    // No later article closes the last group, so it is written here.
    cerrar();
    // The VAT block takes one line plus one per group: three groups add 4.
    if (e.NumIvas != 0) e.LineasDocumento += 1 + e.NumIvas;
    CerrarMensaje();
}

// The printed lines of the document for the paging layouts, and the order
// of its last line; models 15 and 129 copy the lines into data file 75.
void ContarLineas(TEstadoAlbaran& e, int Ano, const QString& Serie, int Codigo, bool Copiar) {
    const RParametrosActual& p = ParametrosActual();
    auto lineas = AbrirConsultaFichero(
        18, QStringLiteral("ANO,SER,COD,LIN"),
        QStringLiteral("ART,DESEXT,ANOPED,PED,DES,CAN,PREBRU,PORDTO,TOT,REF_9_ART,UNIMED_9_ART"),
        CondicionesClave(Ano, Serie, Codigo));
    for (; lineas && !lineas->Eof(); lineas->Next()) {
        QStringList l;
        // Copied lines keep their own LIN and skip the rest of the loop, so here they change
        // neither the line count nor the order number.
        if (Copiar) {
            const QString memo = lineas->Texto(QStringLiteral("DESEXT"));
            GrabarLinea75(Ano, Serie, Codigo, lineas->Entero(QStringLiteral("LIN")),
                          lineas->Entero(QStringLiteral("ART")), lineas->Texto(QStringLiteral("DES")),
                          lineas->Real(QStringLiteral("CAN")), lineas->Real(QStringLiteral("PREBRU")),
                          lineas->Real(QStringLiteral("PORDTO")), lineas->Real(QStringLiteral("TOT")),
                          lineas->Texto(QStringLiteral("REF_9_ART")), lineas->Texto(QStringLiteral("UNIMED_9_ART")),
                          p.VentasConMemo ? &memo : nullptr);
            continue;
        }
        if (p.VentasConMemo) {
            const int lin = lineas->Entero(QStringLiteral("LIN"));
            // Reset before the read, so a line whose record is not found does not keep the count
            // of the line before.
            e.LineasDescripcionLinea = 0;
            // LeerCampoMemo takes no key, so data file 18 has to be placed on this line first.
            if (LeerRegistro4(18, Ano, Serie, Codigo, lin)) {
                QString memo;
                LeerCampoMemo(18, QStringLiteral("DESEXT"), memo);
                e.LineasDescripcionLinea = DividirTextoEnLineas(QuitarLineasFinales(memo), 40, true, 100, l);
                e.LineasDocumento += e.LineasDescripcionLinea;
            }
        } else if (p.ModeloImpreso == 5) {
            e.LineasDocumento += DividirTextoEnLineas(lineas->Texto(QStringLiteral("DES")), 40, true, 100, l);
        } else {
            ++e.LineasDocumento;
        }
        // Overwritten on each pass, so the values of the last line remain, even when that line has
        // no order.
        e.AnoPedido = lineas->Entero(QStringLiteral("ANOPED"));
        e.NumeroPedido = lineas->Entero(QStringLiteral("PED"));
    }
    CerrarConsulta(lineas);
}

}  // namespace

void LeerDatosAlbaran(int Ano, const QString& Serie, int Codigo, int Modelo) {
    TEstadoAlbaran& e = Estado();
    // Nothing is cleared here: if the note is missing, the header fields keep whatever the state
    // held, and the lines are still looked up.
    if (LeerRegistro3(17, Ano, Serie, Codigo)) LeerCabecera(e, Serie);
    e.LineasDocumento = 0;
    const int modelo = Modelo != 0 ? Modelo : ParametrosActual().ModeloImpreso;
    bool agrupar = false;
    const bool fichero75 = modelo == 15 || modelo == 129;
    if (fichero75) {
        agrupar = ui::Avisos().Confirmar(QStringLiteral("¿Desea imprimir los productos agrupados?"), QString(), true);
        // Opened before either branch, since both Agrupar and the copying in ContarLineas insert
        // into data file 75.
        AplicacionObligatoria().AbrirFicheroTemporal(75);
    }
    if (agrupar)
        Agrupar(e, Ano, Serie, Codigo);
    else
        ContarLineas(e, Ano, Serie, Codigo, fichero75);
    // The work takes two more printed lines, whichever branch did the counting.
    if (e.Obra != 0) e.LineasDocumento += 2;
    LeerMembrete(e);
}

}  // namespace vkt::ProcesosAlbaran
