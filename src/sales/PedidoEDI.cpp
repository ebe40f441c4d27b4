// The EANCOM order import: the flat file is read once from top to bottom; the
// header segments before the first LIN are kept, and at that LIN the customer
// and its delivery address are looked up by their GLNs and the header goes
// onto the form; each LIN then opens an order line that is written when the
// next LIN (or the end of the file) comes. Any No to a question discards what
// was loaded and leaves the file where it is; otherwise the file moves into
// the folder of imported orders.
#include "sales/PedidoEDI.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <cmath>
#include <exception>
#include <optional>
#include <utility>

#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "controls/Tabla.h"
#include "controls/Memoria.h"
#include "data/FechasHoras.h"
#include "data/FuncionesComunes.h"
#include "data/Importes.h"
#include "data/LecturaClave.h"
#include "data/TablasFichero.h"
#include "data/Textos.h"
#include "platform/db/DataSet.h"
#include "platform/db/TablaMemoria.h"
#include "platform/os/Cp1252.h"
#include "platform/os/Regional.h"
#include "platform/os/Rutas.h"
#include "platform/ui/Avisos.h"
#include "recordbar/Barra.h"
#include "recordbar/Dialogos.h"
#include "rules/ParametrosActual.h"
#include "sales/TF16Comun.h"
#include "sales/TF17.h"

namespace vkt {

namespace {

const QChar kSeparadorValores(0x00FF);
const QString kCargando = QStringLiteral("Cargando Pedido...");
const QString kContinuar = QStringLiteral("Confirma Continuar con la carga");

bool EsLineaVersion(const QString& Linea) {
    return Linea == QLatin1String("ORDERS_D_93A_UN_EAN007") || Linea == QLatin1String("ORDERS_D_96A_UN_EAN008");
}

// The largest quantity, price or amount an order line takes: past it a
// double no longer holds the cents of the line or of the order's total.
constexpr double kImporteMaximo = 1e15;

// A decimal of the file, written with a point: 0 for a text that is no
// number. False for a number out of range (1e400, 1e16).
bool NumeroEDI(const QString& Texto, double& Valor) {
    const QString t = Texto.trimmed();
    bool ok = false;
    const double v = t.toDouble(&ok);
    Valor = 0;
    if (ok && std::isfinite(v) && std::fabs(v) < kImporteMaximo) {
        Valor = v;
        return true;
    }
    static const QRegularExpression numero(QStringLiteral("^[+-]?([0-9]+[.]?[0-9]*|[.][0-9]+)([eE][+-]?[0-9]+)?$"));
    return !((ok && std::isfinite(v)) || numero.match(t).hasMatch());
}

// The file's amounts are checked before anything is loaded: here all fit.
double RealEDI(const QString& Texto) {
    double v = 0;
    NumeroEDI(Texto, v);
    return v;
}

// A real as the record bar's field assignment reads it back (the
// workstation's decimal mark), without losing digits.
QString TextoReal(double v) {
    QString t = QString::number(v, 'g', QLocale::FloatingPointShortest);
    t.replace(QLatin1Char('.'), os::Regional().SeparadorDecimal);
    return t;
}

QString TituloFTX(const QString& Calificador) {
    static const std::pair<const char*, const char*> titulos[] = {
        {"DEL", "Información de entrega"},  {"PUR", "Información de compra"}, {"INV", "Información de facturación"},
        {"AAI", "Información de general"},  {"AAB", "Condiciones de pago"}};
    for (const auto& [codigo, titulo] : titulos)
        if (Calificador == QLatin1String(codigo)) return QString::fromUtf8(titulo) + QStringLiteral("\r\n");
    return QString();
}

// The question raised by a document name code other than "220" (its two
// lines), or by a message function code other than "9"; empty for the codes
// accepted as they are.
std::pair<QString, QString> PreguntaDocumento(const QString& Codigo) {
    static const char* const preguntas[][3] = {
        {"22E", "Los datos son de una \"propuesta de pedido\"", "Confirma continuar con la carga"},
        {"224", "Los datos son de un \"Pedido URGENTE\"", "Confirma continuar con la carga"},
        {"221", "El Pedido es un Pedido Abierto", "Confirma Continuar con la carga"},
        {"226", "El Pedido es un Pedido parcial para cancelar un pedido abierto", "Confirma Continuar con la carga"},
        {"227", "El Pedido es un Pedido Consignación", "Confirma Continuar con la carga"}};
    for (const auto& p : preguntas)
        if (Codigo == QLatin1String(p[0])) return {QString::fromUtf8(p[1]), QString::fromUtf8(p[2])};
    return {};
}

QString PreguntaFuncion(const QString& Codigo, const QString& Pedido) {
    static const std::pair<const char*, const char*> preguntas[] = {
        {"1", "El Pedido es una cancelacion"}, {"5", "El Pedido es una Sustitución"},
        {"6", "El Pedido es una Confirmacion"}, {"7", "El Pedido es un Duplicado"},
        {"31", "El Pedido es una Copia"},      {"46", "El Pedido es Provisional"}};
    for (const auto& [codigo, texto] : preguntas)
        if (Codigo == QLatin1String(codigo)) return QString::fromUtf8(texto) + QStringLiteral(" (Nº ") + Pedido + u')';
    return QString();
}

}  // namespace

QStringList LineasPedidoEDI(const QByteArray& Bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString texto = utf8.decode(Bytes);
    if (utf8.hasError()) texto = os::DecodificarCp1252(Bytes);
    QStringList lineas = texto.split(QLatin1Char('\n'));
    for (QString& l : lineas)
        if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
    // The line break after the last segment ends it; it opens no line.
    if (!lineas.isEmpty() && lineas.last().isEmpty()) lineas.removeLast();
    return lineas;
}

bool ImportesPedidoEDI(const QStringList& Lineas, QString& Linea1, QString& Linea2) {
    double cantidad = 0, precio = 0, total = 0, importe = 0;
    bool dado = false;
    // The line ends at the next LIN or at the end of the file: its amount
    // joins the order's total.
    const auto cerrar = [&] {
        total += dado ? importe : cantidad * precio;
        cantidad = precio = importe = 0;
        dado = false;
        return std::fabs(total) < kImporteMaximo;
    };
    bool abierta = false;
    for (qsizetype i = 1; i <= Lineas.size(); ++i) {
        const QStringList c = i < Lineas.size() ? SepararCamposTexto(Lineas[i], QStringLiteral("|")) : QStringList();
        const QString etiqueta = i < Lineas.size() ? c.value(0) : QStringLiteral("LIN");
        bool bien = true;
        double v = 0;
        if (etiqueta == QLatin1String("LIN")) {
            if (abierta) bien = cerrar();
            abierta = true;
        } else if (etiqueta == QLatin1String("QTYLIN")) {
            if (c.value(1) == QLatin1String("21")) bien = NumeroEDI(c.value(2), cantidad);
        } else if (etiqueta == QLatin1String("MOALIN")) {
            bien = NumeroEDI(c.value(1), v);
            importe = v;
            dado = true;
        } else if (etiqueta == QLatin1String("PRILIN")) {
            if (c.value(1) == QLatin1String("AAA")) bien = NumeroEDI(c.value(2), precio);
        }
        if (bien) bien = std::fabs(cantidad * precio) < kImporteMaximo;
        if (!bien) {
            Linea1 = QString::fromUtf8("Línea ") + QString::number(std::min<qsizetype>(i + 1, Lineas.size())) +
                     QStringLiteral(": importe fuera de rango");
            Linea2 = QStringLiteral("Segmento ") + etiqueta;
            return false;
        }
    }
    return true;
}

namespace {

// The primary index of a data set active while it lives (lines are found by key).
class IndicePrimario {
public:
    explicit IndicePrimario(db::TTablaMemoria& d) : d_(d), previo_(d.IndiceActivo()) {
        if (d_.ExisteIndice(QStringLiteral("Primario"))) d_.SetIndiceActivo(QStringLiteral("Primario"));
    }
    ~IndicePrimario() {
        if (previo_.compare(QStringLiteral("Primario"), Qt::CaseInsensitive) != 0) d_.SetIndiceActivo(previo_);
    }

private:
    db::TTablaMemoria& d_;
    const QString previo_;
};

// The order line being read: opened by a LIN, written at the next one.
struct LineaEDI {
    QString Ean, DescripcionLibre;
    double Cantidad = 0, Precio = 0, Importe = 0;
    bool ImporteDado = false;
};

class ImportacionEDI {
public:
    ImportacionEDI(TF17& Formulario, const QString& Fichero) : f_(Formulario), fichero_(Fichero) {}
    void Ejecutar();

private:
    bool Preguntar(const QString& Linea1, const QString& Linea2);
    void Segmento(const QStringList& Campos);
    void BuscarCliente();
    void CompletarCabecera();
    void EscribirLinea();
    void MarcarImportado(const QString& CarpetaImportados);

    TF17& f_;
    const QString fichero_;
    bool cabeceraHecha_ = false, abandonada_ = false;
    int incidencias_ = 0, lineaFichero_ = 0, contador_ = 0;
    QString pedido_, nombreDocumento_, funcion_, fecha1_, fecha2_, observaciones_;
    QString comprador_, receptor_, facturado_, pagador_;
    LineaEDI linea_;
    std::optional<TablaFichero> articulos_;
};

bool ImportacionEDI::Preguntar(const QString& Linea1, const QString& Linea2) {
    CerrarMensaje();
    const bool si = ui::Avisos().Confirmar(Linea1, Linea2, false);
    AbrirMensaje(kCargando, false);
    return si;
}

void ImportacionEDI::Ejecutar() {
    // The folder of imported orders, from the company parameters.
    const bool hayParametros = LeerRegistro1(16, 1);
    const QString importados = hayParametros ? f16::TextoLeido(16, "RPIMP") : QString();
    if (hayParametros && importados.isEmpty()) {
        ui::Avisos().Aviso(QStringLiteral("No se ha indicado en paramentros la carpeta"),
                           QStringLiteral("para los Pedidos importados"));
        return;
    }
    bool carpeta = false;
    try {
        carpeta = !importados.isEmpty() && QFileInfo(os::RutaReal(importados)).isDir();
    } catch (const std::exception&) {
        carpeta = false;
    }
    if (!carpeta) {
        ui::Avisos().Aviso(QStringLiteral("la carpeta indicada en paramentros para"),
                           QStringLiteral("los pedidos importados no es válida"));
        return;
    }

    QFile fichero(fichero_);
    if (!fichero.open(QIODevice::ReadOnly)) {
        ui::Avisos().Aviso(QStringLiteral("No se puede abrir el fichero especificado"), QString());
        return;
    }
    const QStringList lineas = LineasPedidoEDI(fichero.readAll());
    fichero.close();

    try {
        if (!lineas.isEmpty()) {
            lineaFichero_ = 1;
            if (!EsLineaVersion(lineas.first())) {
                ui::Avisos().Aviso(QStringLiteral("El fichero indicado no es una orden de pedido valida"), QString());
                abandonada_ = true;
            } else if (QString linea1, linea2; !ImportesPedidoEDI(lineas, linea1, linea2)) {
                // An amount out of range: nothing of the file is loaded, and
                // it stays where it is.
                ui::Avisos().Aviso(linea1, linea2);
                abandonada_ = true;
            } else {
                AbrirMensaje(kCargando, false);
                for (qsizetype i = 1; i < lineas.size() && !abandonada_; ++i) {
                    ++lineaFichero_;
                    ActualizarMensaje(QStringLiteral("Linea Nº ") + QString::number(lineaFichero_));
                    if (lineas[i].trimmed().isEmpty()) continue;
                    Segmento(SepararCamposTexto(lineas[i], QStringLiteral("|")));
                }
                if (!abandonada_) {
                    if (cabeceraHecha_) EscribirLinea();
                    CerrarMensaje();
                    if (f_.Tabla1) f_.Tabla1->Refrescar();
                    f_.CalcularTotales();
                    f_.FicheroEDIImportado->SetValor(QFileInfo(fichero_).fileName());
                    f_.FechaImportacionEDI->SetValor(f16::Hoy());
                    f_.GrupoEDI->setVisible(true);
                    f_.Barra1->HayModificacion = true;
                }
                CerrarMensaje();
            }
        }
    } catch (const db::ErrorBD& e) {
        // A failure of the data files while loading: nothing half-loaded stays.
        CerrarMensaje();
        ui::Avisos().Aviso(QStringLiteral("Error al cargar el pedido EDI"), e.Mensaje());
        abandonada_ = true;
    }

    if (abandonada_) {
        f_.Barra1->NuevoMaestro();
        return;
    }
    if (incidencias_ > 0 && !ui::Avisos().Confirmar(QStringLiteral("Se han produccido incidencias en la importacion"),
                                                    QStringLiteral("Confirma considerar importado el fichero"), false))
        return;
    MarcarImportado(importados);
}

void ImportacionEDI::Segmento(const QStringList& c) {
    // A field the line lacks reads as an empty text.
    const QString etiqueta = c.value(0);
    if (etiqueta == QLatin1String("ORD")) {
        pedido_ = c.value(1);
        // The order's field holds 20 characters: the rest goes, said.
        constexpr int kLargoPedido = 20;
        if (pedido_.size() > kLargoPedido) {
            pedido_.truncate(kLargoPedido);
            CerrarMensaje();
            ui::Avisos().Aviso(QString::fromUtf8("Línea ") + QString::number(lineaFichero_) +
                                   QString::fromUtf8(": el número de pedido del segmento ORD tiene más de 20 caracteres"),
                               QStringLiteral("Se carga como ") + pedido_);
            AbrirMensaje(kCargando, false);
        }
        nombreDocumento_ = c.value(2);
        funcion_ = c.value(3);
        if (nombreDocumento_ != QLatin1String("220")) {
            const auto [linea1, linea2] = PreguntaDocumento(nombreDocumento_);
            if (!linea1.isEmpty() && !Preguntar(linea1, linea2)) {
                abandonada_ = true;
                return;
            }
        }
        if (funcion_ != QLatin1String("9")) {
            const QString p = PreguntaFuncion(funcion_, pedido_);
            if (!p.isEmpty() && !Preguntar(p, kContinuar)) abandonada_ = true;
        }
    } else if (etiqueta == QLatin1String("DTM")) {
        fecha1_ = c.value(1);
        fecha2_ = c.value(2);
    } else if (etiqueta == QLatin1String("FTX")) {
        observaciones_ = TituloFTX(c.value(1)) + c.value(3);
    } else if (etiqueta == QLatin1String("NADBY")) {
        comprador_ = c.value(1);
    } else if (etiqueta == QLatin1String("NADDP")) {
        receptor_ = c.value(1);
    } else if (etiqueta == QLatin1String("NADIV")) {
        facturado_ = c.value(1);
    } else if (etiqueta == QLatin1String("NADPR")) {
        pagador_ = c.value(1);
    } else if (etiqueta == QLatin1String("CUX")) {
        if (c.value(1) != QLatin1String("EUR") &&
            !Preguntar(QStringLiteral("La Moneda Indicada no es Euros"), QStringLiteral("¿Desea Continuar?")))
            abandonada_ = true;
    } else if (etiqueta == QLatin1String("LIN")) {
        if (!cabeceraHecha_) {
            BuscarCliente();
            if (abandonada_) return;
            CompletarCabecera();
        } else {
            EscribirLinea();
        }
        linea_ = LineaEDI{};
        linea_.Ean = c.value(1);
    } else if (etiqueta == QLatin1String("IMDLIN")) {
        if (c.value(1) == QLatin1String("F")) linea_.DescripcionLibre = c.value(4);
    } else if (etiqueta == QLatin1String("QTYLIN")) {
        if (c.value(1) == QLatin1String("21")) linea_.Cantidad = RealEDI(c.value(2));
    } else if (etiqueta == QLatin1String("MOALIN")) {
        linea_.Importe = RealEDI(c.value(1));
        linea_.ImporteDado = true;
    } else if (etiqueta == QLatin1String("PRILIN")) {
        if (c.value(1) == QLatin1String("AAA")) linea_.Precio = RealEDI(c.value(2));
    }
}

void ImportacionEDI::BuscarCliente() {
    // Every party code given must match on the same delivery address; the
    // codes are bound values, compared as they stand.
    const TablaFichero t = AbrirTablaFichero(22);
    QStringList condiciones;
    QVariantList valores;
    const std::pair<const char*, const QString*> partes[] = {
        {"EANCOM", &comprador_}, {"EANRM", &receptor_}, {"EANRF", &facturado_}, {"EANPAG", &pagador_}};
    for (const auto& [campo, codigo] : partes)
        if (!codigo->isEmpty()) {
            condiciones << t.Col(QString::fromLatin1(campo)) + QStringLiteral(" = ?");
            valores << *codigo;
        }
    int cliente = 0, direccion = 0;
    bool hallada = false;
    // Without any party code there is nothing to find the customer by.
    if (!condiciones.isEmpty()) {
        // The lowest customer, then the lowest address, of those matching.
        const auto filas = t.FilasPorClave(QStringLiteral("SELECT ") + t.Col("CLI") + ", " + t.Col("COD") + " FROM " +
                                               t.Nombre + " WHERE " + condiciones.join(QStringLiteral(" AND ")),
                                           valores, 2);
        if (!filas.empty()) {
            hallada = true;
            cliente = EnteroDe(filas.front().value(0));
            direccion = EnteroDe(filas.front().value(1));
        }
    }
    if (!hallada) {
        if (!Preguntar(QStringLiteral("No Se puede localizar el cliente"), QStringLiteral("¿Desea continuar con la cargar")))
            abandonada_ = true;
        return;
    }
    // The customer's handlers may ask or show its notice.
    CerrarMensaje();
    f_.Cliente->SetValor(cliente);
    // The field shows the customer's name as when the code is typed.
    if (auto* consulta = dynamic_cast<TEntradaConsulta*>(f_.Cliente)) consulta->LeerFichero();
    f_.ClienteSalidaconCambio();
    if (f_.Cliente->Valor().toInt() == cliente) {
        f_.NDireccion->SetValor(direccion);
        f_.NDireccionSalidaconCambio();
    }
    AbrirMensaje(kCargando, false);
}

void ImportacionEDI::CompletarCabecera() {
    f_.Fecha->SetValor(ConvertirFechaEDI(fecha1_));
    f_.SuPedido->SetValor(pedido_);
    f_.FecEntregaPrevista->SetValor(ConvertirFechaEDI(fecha2_));
    f_.HoraEntregaPrevista->SetValor(ConvertirHoraEDI(fecha2_));
    f_.Memoria1->SetText(observaciones_);
    cabeceraHecha_ = true;
}

void ImportacionEDI::EscribirLinea() {
    int articulo = 0, iva = 0;
    QString descripcion;
    // A line without a barcode is no article, whatever articles lack one.
    bool hallado = false;
    if (!linea_.Ean.isEmpty()) {
        if (!articulos_) articulos_ = AbrirTablaFichero(9);
        const TablaFichero& t = *articulos_;
        // The barcode's rows by its index; of several articles with it, the
        // lowest code.
        const auto filas = t.FilasPorClave(QStringLiteral("SELECT ") + t.Col("COD") + ", " + t.Col("NOM") + ", " +
                                               t.Col("IVA") + " FROM " + t.Nombre + " WHERE " + t.Col("BAR") + " = ?",
                                           {linea_.Ean}, 1);
        if (!filas.empty()) {
            hallado = true;
            articulo = EnteroDe(filas.front().value(0));
            descripcion = TextoDe(filas.front().value(1));
            iva = EnteroDe(filas.front().value(2));
            if (iva == 0) iva = ParametrosActual().TipoIVADefecto;
        }
    }
    if (!hallado) {
        ui::Avisos().Aviso(QStringLiteral("Error al Cargar linea, el producto no existe (Linea : ") +
                               QString::number(lineaFichero_) + u')',
                           linea_.DescripcionLibre);
        ++incidencias_;
        descripcion = linea_.DescripcionLibre;
    }
    const double importe = linea_.ImporteDado ? linea_.Importe : RedondearImporte(linea_.Cantidad * linea_.Precio);

    ++contador_;
    const QString clave = QString::number(f_.Ano->Valor().toInt()) + kSeparadorValores +
                          QString::number(f_.Codigo->Valor().toInt()) + kSeparadorValores + QString::number(contador_);
    db::TTablaMemoria* d = f_.Barra1->FicheroDetalle[1].get();
    if (d && !d->Active()) d->Open();
    f_.Barra1->InsertarRegistroDetalle(1, clave);
    // The numbers travel as texts of the workstation's format; the texts of
    // the file are set as they stand, since they may hold any character.
    const QString cero = QStringLiteral("0"), total = TextoReal(importe), precio = TextoReal(linea_.Precio);
    const QStringList numeros = {QString::number(articulo), TextoReal(linea_.Cantidad), precio, precio, total,
                                 cero, cero, cero, cero, cero, total, QString::number(iva),
                                 QString::number(f_.Fecha->Valor().toInt()), QString::number(f_.Cliente->Valor().toInt())};
    f_.Barra1->AsignarCamposDetalle(
        1, clave, QStringLiteral("ART,CAN,PREBRU,PRENET,TOT,PORECO,FIJECO,ECOTAS,PORDTO,IMPDTO,IMPBRU,IVA,FEC,CLI"),
        numeros.join(kSeparadorValores));
    if (!d) return;
    IndicePrimario primario(*d);
    if (d->FindKey({f_.Ano->Valor().toInt(), f_.Codigo->Valor().toInt(), contador_})) {
        d->Edit();
        d->SetValor("DES", descripcion);
        d->SetValor("CODBAR", linea_.Ean);
        d->SetValor("NUMCLA", QString::number(articulo));
        d->SetValor("DESEXT", descripcion);
        d->Post();
    }
}

void ImportacionEDI::MarcarImportado(const QString& CarpetaImportados) {
    const QFileInfo origen(fichero_);
    const QString nombre = origen.fileName();
    const auto fallo = [](const QString& detalle) {
        ui::Avisos().Aviso(QStringLiteral("Se han produccido un error el marcar el fichero como importado"),
                           detalle.isEmpty() ? QStringLiteral("Revise el fichero de importacion") : detalle);
    };
    try {
        const QString destino = os::RutaDentroDe(os::RutaReal(CarpetaImportados), nombre);
        // A file of that name already imported is never replaced, and the
        // source then stays where it is.
        if (QFileInfo::exists(destino)) {
            fallo(QStringLiteral("Ya existe el fichero ") + nombre + QStringLiteral(" en la carpeta de pedidos importados"));
            return;
        }
        if (TrasladarFichero(origen.absolutePath(), nombre, CarpetaImportados, true, nombre) != 0) {
            fallo(QString());
            return;
        }
        // The source goes only once its copy holds the same bytes.
        QFile a(origen.absoluteFilePath()), b(destino);
        const bool iguales = a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly) && a.readAll() == b.readAll();
        a.close();
        b.close();
        if (!iguales) {
            QFile::remove(destino);
            fallo(QString());
            return;
        }
        QFile::remove(origen.absoluteFilePath());  // a failure here leaves a copy behind, no loss
    } catch (const db::ErrorBD&) {
        fallo(QString());
    }
}

}  // namespace

void CargarPedidoEDI(TF17& Formulario, const QString& Fichero) {
    ImportacionEDI(Formulario, Fichero).Ejecutar();
}

int ConvertirFechaEDI(const QString& Texto) {
    int ano = 0, mes = 0, dia = 0;
    switch (Texto.size()) {
    case 6:
        ano = 2000 + ValorEntero(Texto.mid(0, 2));
        mes = ValorEntero(Texto.mid(2, 2));
        dia = ValorEntero(Texto.mid(4, 2));
        break;
    case 8:
    case 12:
    case 24:
        ano = ValorEntero(Texto.mid(0, 4));
        mes = ValorEntero(Texto.mid(4, 2));
        dia = ValorEntero(Texto.mid(6, 2));
        break;
    default: return 0;
    }
    return ano * 10000 + mes * 100 + dia;
}

int ConvertirHoraEDI(const QString& Texto) {
    if (Texto.size() != 12 && Texto.size() != 24) return 0;
    // Hours and minutes are digits: a sign or a letter there is no time.
    for (qsizetype i = 8; i < 12; ++i)
        if (Texto[i].unicode() < u'0' || Texto[i].unicode() > u'9') return 0;
    return ValorEntero(Texto.mid(8, 2)) * 60 + ValorEntero(Texto.mid(10, 2));
}

}  // namespace vkt
