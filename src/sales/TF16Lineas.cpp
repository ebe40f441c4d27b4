// TF16: the lines of an invoice (the article typed, its price and discount,
// the line amounts) and the totals block with its VAT groups.
#include <QSet>

#include "controls/Entrada.h"
#include "data/Importes.h"
#include "data/LecturaClave.h"
#include "data/Textos.h"
#include "einvoice/FicherosFactura.h"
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
        ui::Avisos().Aviso(QStringLiteral("Producto no codificado"), QString());
        Descripcion->SetValor(QString());
        Producto->SetValor(0);
        ProductoAux->SetValor(QString());
        ProductoAux->setFocus();
        return;
    }
    // Several matches: the first by number is taken.
    Producto->SetValor(articulos.front());
    if (articulos.size() > 1) ProductoAux->SetValor(QString::number(articulos.front()));
    LeerArticuloLinea();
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
        ProductoAux->setFocus();
        return;
    }
    const RParametrosActual& p = ParametrosActual();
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
    Descripcion->SetValor(nom);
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
    if (artman == QLatin1String("*")) Descripcion->setFocus();
    else Cantidad->setFocus();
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
            if ((i.key() == "BASRET" && datos.TipoRetencion == 2) || i.key() == "IMPPOR") continue;
            e->SetValor(i.value());
        }
}

}  // namespace vkt
