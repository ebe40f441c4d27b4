// TF16: the lines of an invoice (the article typed, its price and discount,
// the line amounts) and the totals block with its VAT groups.
#include <QSet>
#include <algorithm>

#include "controls/Entrada.h"
#include "data/Importes.h"
#include "data/LecturaClave.h"
#include "controls/EntradaConsulta.h"
#include "controls/Memoria.h"
#include "data/TablasMemoria.h"
#include "data/Textos.h"
#include "data/TablasFichero.h"
#include "platform/db/Conexion.h"
#include "platform/db/TablaMemoria.h"
#include "platform/ui/Avisos.h"
#include "recordbar/Barra.h"
#include "rules/CondicionesEspeciales.h"
#include "rules/ParametrosActual.h"
#include "sales/TF16.h"
#include "sales/TF16Comun.h"

namespace vkt {

using namespace f16;

void TF16::ProductoAuxSalidaconCambio() {
    articuloPorLeer_ = false;
    const QString codigo = ProductoAux->Text().trimmed();
    if (codigo.isEmpty()) return;
    std::vector<int> articulos;
    {
        const TablaFichero t = AbrirTablaFichero(9);
        QSet<QString> columnas;
        for (const db::DefColumna& c : t.Conexion->Columnas(ObtenerAplicacion()->NombreTabla(9)))
            columnas << c.Nombre.toUpper();
        // The typed code is only ever compared, as a bound value.
        QStringList condiciones;
        QVariantList valores;
        for (const char* c : {"REF", "REF1", "REF2", "REF3", "REF4", "BAR"})
            if (columnas.contains(QString::fromLatin1(c))) {
                condiciones << t.Col(QString::fromLatin1(c)) + QStringLiteral(" = ?");
                valores << codigo;
            }
        bool numero = false;
        const qlonglong n = codigo.toLongLong(&numero);
        if (numero && n != 0) {
            condiciones << t.Col(QStringLiteral("COD")) + QStringLiteral(" = ?");
            valores << n;
        }
        if (!condiciones.isEmpty())
            for (const QVariantList& f : t.Filas(QStringLiteral("SELECT ") + t.Col("COD") + " FROM " + t.Nombre +
                                                     " WHERE " + condiciones.join(" OR ") + " ORDER BY " +
                                                     t.Col("COD"),
                                                 valores))
                articulos.push_back(EnteroDe(f.value(0)));
    }
    if (articulos.empty()) {
        // The code is refused with its message; what else the line holds
        // stays as typed.
        ui::Avisos().Aviso(QStringLiteral("Producto no codificado"), QString());
        Producto->SetValor(0);
        ProductoAux->SetValor(QString());
        ProductoAux->setFocus();
        return;
    }
    if (articulos.size() == 1) {
        Producto->SetValor(articulos.front());
        LeerArticuloLinea();
        return;
    }
    // Several matches: the user chooses one of them.
    const int elegido = ElegirArticulo(articulos);
    if (elegido == 0) {
        Producto->SetValor(0);
        ProductoAux->SetValor(QString());
        ProductoAux->setFocus();
        return;
    }
    Producto->SetValor(elegido);
    ProductoAux->SetValor(QString::number(elegido));
    LeerArticuloLinea();
}

int TF16::ElegirArticulo(const std::vector<int>& Articulos) {
    if (!FicSeleccionArt) {
        FicSeleccionArt = CrearTablaMemoria(QString(), QStringLiteral("I_LIN*,I_ART,S20_REF,S16_BAR,S50_NOM"));
        FicSeleccionArt->SetNombre(QStringLiteral("FicSeleccionArt_16"));
        FicSeleccionArt->CrearTabla();
        SeleccionArticulo->FicheroDataSet = FicSeleccionArt.get();
    }
    db::TTablaMemoria& t = *FicSeleccionArt;
    t.Vaciar();
    if (!t.Active()) t.Open();
    int lin = 0;
    for (int art : Articulos) {
        if (!LeerRegistro1(9, art)) continue;
        t.Append();
        t.SetValor("LIN", ++lin);
        t.SetValor("ART", art);
        t.SetValor("REF", TextoLeido(9, "REF"));
        t.SetValor("BAR", TextoLeido(9, "BAR"));
        t.SetValor("NOM", TextoLeido(9, "NOM"));
        t.Post();
    }
    SeleccionArticulo->SetValor(0);
    SeleccionArticulo->ClickenBoton();
    const int elegida = SeleccionArticulo->Valor().toInt();
    if (elegida == 0 || !t.Locate({QStringLiteral("LIN")}, {elegida})) return 0;
    return t.Valor("ART").toInt();
}

void TF16::Barra2Nuevo() {
    Barra2->Iconos[4]->setVisible(false);
    CalcularTotales();
}

void TF16::Barra2DespuesdeLeer() { Barra2->Iconos[4]->setVisible(SILotes->Text().trimmed() == QLatin1String("*")); }

void TF16::Barra2Funcion(int Funcion) {
    if (Funcion == 3) InsertarLinea();
}

void TF16::InsertarLinea() {
    db::TTablaMemoria* d = Barra1->FicheroDetalle[1].get();
    if (!d || !d->Active()) return;
    const int m = Linea->Valor().toInt();
    Barra2->SalidaCampoClave(4, Linea);
    Barra2->NuevoDetalle(false);
    // From the highest line down, each line from m on takes the next number.
    std::vector<int> mover;
    for (d->First(); !d->Eof(); d->Next())
        if (const int l = d->Valor("LIN").toInt(); l >= m) mover.push_back(l);
    std::sort(mover.rbegin(), mover.rend());
    for (int l : mover)
        if (d->Locate({QStringLiteral("LIN")}, {l})) {
            d->Edit();
            d->SetValor("LIN", l + 1);
            d->Post();
        }
    Barra2->NuevoDetalle(false);
    if (mover.empty()) return;
    d->Append();
    d->SetValor("ANO", Ano->Valor());
    d->SetValor("SER", Serie->Text().trimmed());
    d->SetValor("COD", Codigo->Valor());
    d->SetValor("LIN", m);
    d->Post();
    Linea->SetValor(m);
    Barra2->SalidaCampoClave(4, Linea);
    ProductoAux->SetValor(QString());
}

void TF16::ProductoSalidaconCambio() {
    articuloPorLeer_ = false;
    const int art = Producto->Valor().toInt();
    if (art != 0 && LeerRegistro1(9, art)) {
        ProductoAux->SetValor(QString::number(art));
        LeerArticuloLinea();
        return;
    }
    ProductoAux->SetValor(QString());
    if (art == 0) return;
    // A number the articles file lacks is refused with its message.
    ui::Avisos().Aviso(QStringLiteral("Producto no codificado"), QString());
    Producto->SetValor(0);
    Producto->setFocus();
}

void TF16::LeerArticuloLinea() {
    const int art = Producto->Valor().toInt();
    if (!LeerRegistro1(9, art)) return;
    if (TextoLeido(9, "NOACT") == QLatin1String("*") &&
        !ui::Avisos().Confirmar(QStringLiteral("El artículo seleccionado no se encuentra activo"),
                                QStringLiteral("¿Desea seleccionarlo de todos modos?"), true)) {
        Producto->SetValor(0);
        ProductoAux->SetValor(QString());
        Descripcion->SetValor(QString());
        DescripcionExtensa->SetText(QString());
        ProductoAux->setFocus();
        return;
    }
    const RParametrosActual& p = ParametrosActual();
    QString desext;
    LeerCampoMemo(9, QStringLiteral("DESEXT"), desext);
    // Everything of the article is taken before other records are read.
    const QString nom = TextoLeido(9, "NOM"), bar = TextoLeido(9, "BAR"), artman = TextoLeido(9, "ARTMAN");
    const int iva = EnteroLeido(9, "IVA"), fam = EnteroLeido(9, "FAM"), sub = EnteroLeido(9, "SUBFAM"),
              mar = EnteroLeido(9, "MAR");
    const double poreco = RealLeido(9, "PORECO"), impeco = RealLeido(9, "IMPECO"), dtovta = RealLeido(9, "DTOVTA");
    double tarifas[7] = {};
    for (int i = 1; i <= 6; ++i) tarifas[i] = RealLeido(9, QStringLiteral("PRE%1").arg(i));

    const int cli = Cliente->Valor().toInt(), fecha = Fecha->Valor().toInt();
    int tarifa = 0;
    if (LeerRegistro1(10, cli)) {
        const int tar = EnteroLeido(10, "TAR");
        if (tar > 0 && tar < 7) tarifa = tar;
    }
    if (!p.VentasConMemo) {
        Descripcion->SetValor(nom);
    } else if (p.SoloDesExtensa) {
        const QString texto = desext.trimmed().isEmpty() ? nom : desext;
        DescripcionExtensa->SetText(texto);
        Descripcion->SetValor(texto.section(u'\n', 0, 0).trimmed());
    } else {
        Descripcion->SetValor(nom);
        DescripcionExtensa->SetText(desext.trimmed().isEmpty() ? nom : nom + u'\n' + desext);
    }
    CodigoBarras->SetValor(bar);
    TipoIVA->SetValor(iva != 0 ? iva : p.TipoIVADefecto);
    PorEcotasa->SetValor(poreco);
    FijoEcotasa->SetValor(impeco);

    double precio = 0, descuento = 0;
    const int obra = CampoCabecera("OBR") ? CampoCabecera("OBR")->Valor().toInt() : 0;
    if (obra != 0) PrecioCondicionesObra(cli, obra, fecha, art, fam, sub, mar, precio, descuento);
    if (precio == 0 && descuento == 0) PrecioCondicionesCliente(cli, fecha, art, fam, sub, mar, precio, descuento);
    PrecioBruto->SetValor(precio != 0 ? precio : tarifas[tarifa]);
    const double q = Cantidad->Valor().toDouble();
    if (descuento == 0 && q != 0) descuento = DescuentoVolumenArticulo(art, q);
    if (descuento == 0) descuento = dtovta;
    if (descuento != 0) DescuentoDetalle->SetValor(descuento);
    CalcularLinea();
    if (artman != QLatin1String("*")) Cantidad->setFocus();
    else if (p.VentasConMemo) DescripcionExtensa->setFocus();
    else Descripcion->setFocus();
}

void TF16::DescripcionExtensaExit() {
    Descripcion->SetValor(DescripcionExtensa->Text().section(u'\n', 0, 0).trimmed().left(50));
}

void TF16::PropuestaDescuentoLinea() {
    const int cli = Cliente->Valor().toInt(), fecha = Fecha->Valor().toInt(), art = Producto->Valor().toInt();
    const int obra = CampoCabecera("OBR") ? CampoCabecera("OBR")->Valor().toInt() : 0;
    const double q = Cantidad->Valor().toDouble();
    double d = 0;
    if (obra != 0) d = DescuentoCondicionesObra(cli, obra, fecha, art);
    if (d == 0) d = DescuentoCondicionesCliente(cli, fecha, art);
    if (d == 0 && q != 0) d = DescuentoVolumenArticulo(art, q);
    if (d == 0 && art != 0 && LeerRegistro1(9, art)) d = RealLeido(9, "DTOVTA");
    if (d != 0) DescuentoDetalle->SetValor(d);
    CalcularLinea();
}

void TF16::CantidadSalidaconCambio() {
    PropuestaDescuentoLinea();
    CalcularTotales();
}

void TF16::CalcularLinea() {
    const double d = DescuentoDetalle->Valor().toDouble(), q = Cantidad->Valor().toDouble();
    const double bruto = PrecioBruto->Valor().toDouble();
    // An empty line stays empty: nothing is written into it.
    if (q == 0 && bruto == 0 && Producto->Valor().toInt() == 0 && PrecioNeto->Text().isEmpty()) return;
    const double neto = d != 0 ? Redondear(3, bruto * (1 - d / 100)) : bruto;
    PrecioNeto->SetValor(neto);
    const double importe = Redondear(3, bruto * q), netoLinea = Redondear(3, neto * q);
    BrutoDetalle->SetValor(importe);
    ImporteDescuentoDetalle->SetValor(Redondear(3, importe - netoLinea));
    TotalDetalle->SetValor(RedondearImporte(netoLinea));
    if (ParametrosActual().SiEcotasa) {
        const double por = PorEcotasa->Valor().toDouble();
        Ecotasa->SetValor(por != 0 ? Redondear(4, importe * por / 100)
                                   : Redondear(4, q * FijoEcotasa->Valor().toDouble()));
    }
}

void TF16::CalcularTotales() {
    const RParametrosActual& p = ParametrosActual();
    DatosTotales datos;
    datos.DescuentoCliente = DescuentoCliente->Valor().toDouble();
    datos.Fecha = Fecha->Valor().toInt();
    datos.RegimenFiscal = RegimenFiscal;
    if (LeerRegistro1(15, Serie->Text().trimmed())) {
        datos.TipoFactura = EnteroLeido(15, "TIPFAC");
        datos.SerieConIVA = TextoLeido(15, "IVA") == QLatin1String("*");
    }
    datos.SiEcotasa = p.SiEcotasa;
    datos.TipoEcotasa = p.TipoEcotasa;
    datos.SiTransporte = p.SiTransporte;
    datos.TipoPortes = TipoPortes->Valor().toInt();
    datos.ImportePortes = ImportePortes->Valor().toDouble();
    datos.IVAPortes = IVAPortes->Valor().toInt();
    datos.TipoRetencion = TipoRetencion->Valor().toInt();
    datos.PorcentajeRetencion = PorcentajeRetencion->Valor().toDouble();
    datos.BaseRetencion = BaseRetencion->Valor().toDouble();
    std::vector<LineaTotales> lineas;
    if (db::TTablaMemoria* d = Barra1->FicheroDetalle[1].get(); d && d->Active())
        lineas = LineasTotales(*d);
    Totales = vkt::CalcularTotales(lineas, datos);
    if (!Totales.Correcto()) ui::Avisos().Aviso(Totales.Mensaje, QString());
    const QVariantMap campos = CamposTotales(Totales);
    for (auto i = campos.begin(); i != campos.end(); ++i)
        if (TEntrada* e = CampoCabecera(i.key())) {
            // The typed withholding base and the freight amount are the user's.
            // (a freight amount is cleared once the freight type carries none).
            if ((i.key() == "BASRET" && datos.TipoRetencion == 2) ||
                (i.key() == "IMPPOR" && datos.SiTransporte && datos.TipoPortes == 2))
                continue;
            e->SetValor(i.value());
        }
    // The second displays repeat the net amount, the withholding quota and
    // the freight amount.
    TotalBaseAnalitica->SetValor(ImporteNeto->Valor());
    totalretencion->SetValor(CuotaRetencion->Valor());
    TotalPortes->SetValor(ImportePortes->Valor());
}

}  // namespace vkt
