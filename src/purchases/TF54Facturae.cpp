// TF54: the received e-invoices panel. Option 21 turns a supplier's signed
// Facturae file into purchase invoices; option 22 shows the PDF kept for the
// invoice on screen.
//
// An import checks the signature and reads the file, then asks every
// question it has (an inactive or unknown supplier, a supplier invoice number
// already entered), and only then writes, in one transaction: the supplier,
// the invoices with their due dates, expense lines and payments, and last the
// copy of the XML file they name. A failure rolls everything back and removes
// the copy again. The PDFs are rendered once the transaction is committed.
#include "purchases/TF54Facturae.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <exception>
#include <utility>
#include <vector>

#include "app/Aplicacion.h"
#include "controls/Entrada.h"
#include "data/Importes.h"
#include "data/LecturaClave.h"
#include "data/TablasFichero.h"
#include "einvoice/BorradoFacturas.h"
#include "einvoice/FirmaFacturae.h"
#include "einvoice/ListadoErroresFacturae.h"
#include "einvoice/ProcesosFacturaE.h"
#include "einvoice/VisualizarFacturae.h"
#include "platform/db/Conexion.h"
#include "platform/db/DataSet.h"
#include "platform/db/TablaBD.h"
#include "platform/db/UnidadTrabajo.h"
#include "platform/os/Ficheros.h"
#include "platform/os/Rutas.h"
#include "platform/ui/Avisos.h"
#include "printing/Modelo5.h"
#include "purchases/TF54.h"
#include "purchases/TF54Comun.h"
#include "recordbar/Barra.h"
#include "recordbar/Dialogos.h"
#include "reporting/VisorPDF.h"
#include "rules/ParametrosActual.h"

namespace vkt {

namespace {

using Valores = std::vector<std::pair<const char*, QVariant>>;

const char* const kTituloErrores = "Errores en la importacion de la factura electronica (XML)";

// A text value cut to the length of its column, so that a long name in the
// supplier's file does not make the whole import fail.
QVariant Ajustado(const TablaFichero& t, const QString& campo, const QVariant& v) {
    if (v.typeId() != QMetaType::QString || !t.Tabla) return v;
    const int i = t.Tabla->IndiceCampo(campo);
    const int n = i >= 0 ? t.Tabla->Campo(i).Tamano : 0;
    return n > 0 ? QVariant(v.toString().left(n)) : v;
}

// One row of a data file, every value bound.
void InsertarFila(const TablaFichero& t, const Valores& campos) {
    QStringList cols, marcas;
    QVariantList v;
    for (const auto& [c, valor] : campos) {
        const QString campo = QString::fromLatin1(c);
        cols << t.Col(campo);
        marcas << QStringLiteral("?");
        v << Ajustado(t, campo, valor);
    }
    t.Ejecutar(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                   .arg(t.Nombre, cols.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
               v);
}

int Maximo(const TablaFichero& t, const QString& donde, const QVariantList& v) {
    const auto f = t.Filas(QStringLiteral("SELECT MAX(%1) FROM %2%3").arg(t.Col("COD"), t.Nombre, donde), v);
    return f.empty() ? 0 : EnteroDe(f[0].value(0));
}

// The next number of a purchase invoice of the year and series.
int SiguienteFactura(int Ano, const QString& Serie) {
    const TablaFichero t = AbrirTablaFichero(35);
    return Maximo(t, QStringLiteral(" WHERE %1 = ? AND %2 = ?").arg(t.Col("ANO"), t.Col("SER")), {Ano, Serie}) + 1;
}

// The supplier's name as the questions show it.
QString NombreParte(const TParteXMLFacturaE& p) {
    if (p.TipoPersona == tpFisica)
        return (p.PersonaFisica.Nombre + u' ' + p.PersonaFisica.Apellido1 + u' ' + p.PersonaFisica.Apellido2).trimmed();
    return p.PersonaJuridica.RazonSocial;
}

// The fields of a new supplier from the seller of the file.
Valores DatosProveedor(int Codigo, const TParteXMLFacturaE& v) {
    const bool fisica = v.TipoPersona == tpFisica;
    const QString nombre = fisica ? NombreParte(v) : v.PersonaJuridica.RazonSocial;
    const QString comercial = fisica ? nombre : v.PersonaJuridica.NombreComercial;
    const TDireccionEspana& d = fisica ? v.PersonaFisica.Direccion : v.PersonaJuridica.Direccion;
    const TDireccionExtranjero& x = fisica ? v.PersonaFisica.DireccionExtranjero : v.PersonaJuridica.DireccionExtranjero;
    const TDatosContacto& c = fisica ? v.PersonaFisica.Contacto : v.PersonaJuridica.contacto;
    Valores r{{"COD", Codigo}, {"NIF", v.NIF.trimmed()}, {"NOM", nombre}, {"NOMCOM", comercial}};
    if (v.TipoResidencia == trResidente) {
        r.insert(r.end(), {{"DIR", d.Direccion}, {"POS", d.Postal}, {"POB", d.Poblacion}, {"PRO", d.Provincia}});
    } else {
        r.insert(r.end(), {{"DIR", x.Direccion}, {"POB", x.PobPostal}, {"PRO", x.Provincia}});
    }
    r.insert(r.end(), {{"TEL", c.Telefono}, {"FAX", c.Fax}, {"MAIL", c.Mail}, {"PER1", c.PersonaContacto}});
    return r;
}

// What the import knows of the supplier before writing.
struct DatosProv {
    int Codigo = 0;
    QString Nombre = QStringLiteral("Inexistente");
    int Concepto = 0;
    int FormaPago = 0;
    int TipoFP = 0;
};

// The header of the purchase invoice of one invoice of the file.
Valores Cabecera(int Ano, const QString& Serie, int Codigo, const TCabFacturaE& c, const QString& SuFactura,
                 const DatosProv& p, const QString& Ficfae, const TDatosFirmaFacturaE& Firma, double& Total) {
    // An invoice without operation date took place on its issue date.
    const int fecha = c.FechaOperacion != 0 ? c.FechaOperacion : c.FechaExpedicion;
    Valores r{{"ANO", Ano},
              {"SER", Serie},
              {"COD", Codigo},
              {"FEC", fecha},
              {"FECEXP", c.FechaExpedicion},
              {"SFAC", SuFactura},
              {"PRO", p.Codigo},
              {"PAG", p.FormaPago},
              {"CLAOP", 1},
              {"FICFAE", Ficfae},
              {"NOMFIR", Firma.NombreCertificado},
              {"FECFIR", Firma.FechaFirma},
              {"HORFIR", Firma.HoraFirma},
              {"FECVAL", Firma.FechaValidez},
              {"HORVAL", Firma.HoraValidez}};
    static const char* const campos[5][4] = {{"BIVA1", "BIVA2", "BIVA3", "BIVA4"},
                                             {"PIVA1", "PIVA2", "PIVA3", "PIVA4"},
                                             {"CIVA1", "CIVA2", "CIVA3", "CIVA4"},
                                             {"PREC1", "PREC2", "PREC3", "PREC4"},
                                             {"CREC1", "CREC2", "CREC3", "CREC4"}};
    // The first four tax lines are the four VAT groups; any further one is
    // left out.
    double bases = 0, cuotas = 0, recargos = 0;
    for (size_t g = 0; g < c.Impuesto.size() && g < size_t(GruposIVACompra); ++g) {
        const TTipoImpuesto& i = c.Impuesto[g];
        const double v[5] = {i.Base, i.Porcentaje, i.Cuota, i.PorRecargo, i.CuotaRecargo};
        for (int k = 0; k < 5; ++k) r.emplace_back(campos[k][g], v[k]);
        bases += i.Base;
        cuotas += i.Cuota;
        recargos += i.CuotaRecargo;
    }
    bases = RedondearImporte(bases);
    cuotas = RedondearImporte(cuotas);
    recargos = RedondearImporte(recargos);
    r.insert(r.end(), {{"BASIVA", bases}, {"TOTIVA", cuotas}, {"TOTREC", recargos}});
    // The first withholding with a rate is the invoice's: 15 % and 1 % are
    // the two kinds of the list, any other rate goes to an account of its
    // own.
    double retenido = 0;
    for (size_t k = 0; k < c.Retencion.size() && k < 2; ++k) {
        const TTipoImpuesto& w = c.Retencion[k];
        if (w.Porcentaje == 0) continue;
        const double tasa = RedondearImporte(w.Porcentaje);
        const int tipo = tasa == 15 ? 1 : tasa == 1 ? 2 : 3;
        r.insert(r.end(), {{"TIPRET", tipo}, {"BASRET", w.Base}, {"PORRET", w.Porcentaje}, {"CUORET", w.Cuota}});
        retenido = w.Cuota;
        break;
    }
    Total = RedondearImporte(bases + cuotas + recargos - retenido);
    r.emplace_back("TOT", Total);
    return r;
}

// The copy of the received file could not be made.
struct FalloCopia {};

QString Mensaje(const std::exception& e) {
    if (const auto* b = dynamic_cast<const db::ErrorBD*>(&e)) return b->Mensaje();
    return QString::fromLocal8Bit(e.what());
}

}  // namespace

CamposFacturaeCompra ProveedorDeFacturae(int Codigo, const TParteXMLFacturaE& Vendedor) {
    return DatosProveedor(Codigo, Vendedor);
}

CamposFacturaeCompra CabeceraDeFacturae(int Ano, const QString& Serie, int Codigo, const TCabFacturaE& Factura,
                                        const QString& SuFactura, int Proveedor, int FormaPago, const QString& Ficfae,
                                        const TDatosFirmaFacturaE& Firma, double& Total) {
    DatosProv p;
    p.Codigo = Proveedor;
    p.FormaPago = FormaPago;
    return Cabecera(Ano, Serie, Codigo, Factura, SuFactura, p, Ficfae, Firma, Total);
}

int ProveedorPorNIF(const QString& NIF) {
    const QString nif = NIF.trimmed();
    if (nif.isEmpty()) return 0;
    const TablaFichero t = AbrirTablaFichero(11);
    // Of several suppliers with the tax id, the lowest code.
    const auto f =
        t.FilasPorClave(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(t.Col("COD"), t.Nombre, t.Col("NIF")), {nif}, 1);
    return f.empty() ? 0 : EnteroDe(f[0].value(0));
}

QString CarpetaFacturaeRecibidas(int Ano) {
    const QString ajuste = ParametrosActual().RutafacturaeRecibidas.trimmed();
    if (ajuste.isEmpty()) return QString();
    try {
        return os::RutaReal(ajuste + QString::number(Ano));
    } catch (const std::exception&) {
        return QString();  // a drive this machine does not map
    }
}

QString FicheroEnCarpeta(const QString& Carpeta, const QString& Fichero) {
    if (Carpeta.isEmpty() || !os::EsNombreSeguro(Fichero) || Fichero.contains(QStringLiteral(".."))) return QString();
    const QString ruta = QDir(Carpeta).filePath(Fichero);
    const QString dentro = QDir::cleanPath(QFileInfo(ruta).absolutePath());
    return dentro == QDir::cleanPath(QFileInfo(Carpeta).absoluteFilePath()) ? ruta : QString();
}

void BorrarFicherosFacturaCompra(int Ano, const QString& Serie, int Codigo, const QString& Ficfae) {
    const QString carpeta = CarpetaFacturaeRecibidas(Ano);
    if (carpeta.isEmpty() || !QFileInfo(carpeta).isDir()) return;
    const QString pdf = FicheroEnCarpeta(carpeta, NombreFicheroFacturae(2, Ano, Serie, Codigo) + QStringLiteral(".PDF"));
    if (!pdf.isEmpty()) QFile::remove(pdf);
    const QString xml = FicheroEnCarpeta(carpeta, Ficfae.trimmed());
    if (xml.isEmpty()) return;
    const TablaFichero t = AbrirTablaFichero(35);
    const auto otras = t.Filas(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(t.Nombre, t.Col("FICFAE")),
                               {Ficfae.trimmed()});
    if (!otras.empty() && EnteroDe(otras[0].value(0)) == 0) QFile::remove(xml);
}

void TF54::PanelBarraFacturaeBotonPulsado(int Opcion) {
    if (Opcion == 22) return VerFacturae();
    if (Opcion != 21) return;
    if (ParametrosActual().DatosEmpresa.NIF.trimmed().isEmpty()) {
        ui::Avisos().Aviso(QStringLiteral("No se ha indicado en parametros el NIF de la empresa"), QString());
        return;
    }
    if (Serie->Text().trimmed().isEmpty()) {
        ui::Avisos().Aviso(QString::fromUtf8("Deberá indicar la serie de la factura"), QString());
        Serie->setFocus();
        return;
    }
    Barra1->SalidaCampoClave(2, Serie);
    if (!Barra1->Insertar && !Barra1->NoLeer) return;
    const QString fichero = DialogoFicheroFacturae
                                ? DialogoFicheroFacturae()
                                : QFileDialog::getOpenFileName(this, QString(), QString(),
                                                               QStringLiteral("Archivos XML (*.XML *.xml)"), nullptr,
                                                               QFileDialog::DontUseNativeDialog);
    if (fichero.isEmpty()) return;
    ImportarFacturae(fichero);
}

void TF54::VerFacturae() {
    const int ano = Ano->Valor().toInt(), cod = Codigo->Valor().toInt();
    const QString pdf = FicheroEnCarpeta(CarpetaFacturaeRecibidas(ano),
                                         NombreFicheroFacturae(2, ano, Serie->Text().trimmed(), cod) + QStringLiteral(".PDF"));
    if (pdf.isEmpty() || !QFileInfo(pdf).isFile()) return;
    TDatosVisorPDF d;
    InicializarDatosVisorPDF(d);
    d.FicheroPDF = pdf;
    d.Impresora = true;
    d.Acrobat = true;
    d.TitVentana = QStringLiteral("Visualización de factura electronica");
    VisualizarPDF(d);
}

void TF54::ImportarFacturae(const QString& Fichero) {
    const RParametrosActual& p = ParametrosActual();
    const int ano = Ano->Valor().toInt();
    const QString ser = Serie->Text().trimmed();
    TErrores errores;
    const auto terminar = [&] {
        CerrarMensaje();
        if (!errores.isEmpty()) ListarErroresFacturae(QString::fromUtf8(kTituloErrores), errores);
    };
    const auto abrir = [] {
        AbrirMensaje(QString::fromUtf8("Importando factura electrónica..."), false);
    };

    // 1. The signature, the file and its addressee: any problem ends here.
    abrir();
    ActualizarMensaje(QStringLiteral("Validando Firma"));
    TDatosFirmaFacturaE firma;
    InicializarDatosFirma(firma);
    firma.Operacion = tOpfValidar;
    firma.FicheroXML = Fichero;
    FirmarFacturae(firma);
    for (int i = 0; i < firma.NErrores && i < firma.MensajeError.size(); ++i) AnadirError(firma.MensajeError[i], errores);
    TCabeceraXMLFacturaE cabecera;
    TParteXMLFacturaE vendedor, comprador;
    TFacturasXMLFacturaE facturas;
    if (errores.isEmpty()) {
        ActualizarMensaje(QStringLiteral("Cargando datos"));
        TErrores leidos;
        LeerFicheroFacturae(Fichero, cabecera, vendedor, comprador, facturas, leidos);
        errores << leidos;
    }
    if (errores.isEmpty() && comprador.NIF.trimmed() != p.DatosEmpresa.NIF.trimmed())
        AnadirError(QStringLiteral("El NIF del receptor de la factura no coinciden con el NIF de la empresa"), errores);
    // The series and the numbers become file names inside the folder.
    const QString carpetaAjuste = p.RutafacturaeRecibidas.trimmed() + QString::number(ano);
    if (errores.isEmpty() && (!os::EsNombreSeguro(ser) || ser.contains(QStringLiteral(".."))))
        AnadirError(QStringLiteral("La serie \"") + ser + QStringLiteral("\" no es válida para un nombre de fichero"), errores);
    if (!errores.isEmpty()) return terminar();

    // 2. Every question before anything is written.
    DatosProv prov;
    TipoFPAux = 0;
    prov.Codigo = ProveedorPorNIF(vendedor.NIF);
    try {
        if (prov.Codigo != 0) {
            const TablaFichero t = AbrirTablaFichero(11);
            const auto f = t.Filas(QStringLiteral("SELECT %1, %2, %3, %4 FROM %5 WHERE %6 = ?")
                                       .arg(t.Col("NOM"), t.Col("NOACT"), t.Col("CONGAS"), t.Col("PAG"), t.Nombre,
                                            t.Col("COD")),
                                   {prov.Codigo});
            const QVariantList r = f.empty() ? QVariantList() : f[0];
            if (TextoDe(r.value(1)) == QLatin1String("*")) {
                CerrarMensaje();
                if (!ui::Avisos().Confirmar(QStringLiteral("El proveedor ") + TextoDe(r.value(0)) +
                                                QStringLiteral(" no se encuentra activo"),
                                            QString::fromUtf8("¿Desea Continuar con la Importacion?"), false))
                    return terminar();
                abrir();
            }
            prov.Nombre = TextoDe(r.value(0));
            prov.Concepto = TextoDe(r.value(2)).toInt();
            if (const int pag = EnteroDe(r.value(3)); pag != 0) {
                prov.FormaPago = pag;
                if (LeerRegistro1(6, pag)) prov.TipoFP = f54::EnteroLeido(6, QStringLiteral("TIP"));
            }
        } else {
            CerrarMensaje();
            if (!ui::Avisos().Confirmar(QStringLiteral("No se puede localizar el proveedor ") + NombreParte(vendedor),
                                        QString::fromUtf8("¿Desea continuar con la importación? (Si continua se creara "
                                                          "un nuevo proveedor)"),
                                        false))
                return terminar();
            abrir();
        }
    } catch (const std::exception& e) {
        AnadirError(Mensaje(e), errores);
        return terminar();
    }
    TipoFPAux = prov.TipoFP;

    // The invoices to write, in file order; a duplicate the user refuses is
    // left out.
    struct Elegida {
        const TFacturaE* Factura;
        QString SuFactura;
    };
    std::vector<Elegida> elegidas;
    try {
        const TablaFichero t = AbrirTablaFichero(35);
        const QString sql = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ? AND %3 = ?").arg(t.Nombre, t.Col("SFAC"), t.Col("PRO"));
        for (const TFacturaE& f : facturas) {
            const QString su = f.CabeceraFacturae.Serie + f.CabeceraFacturae.Numero;
            ActualizarMensaje(QString::fromUtf8("Nº Factura: ") + su);
            if (!su.trimmed().isEmpty() && prov.Codigo != 0) {
                const auto n = t.Filas(sql, {Ajustado(t, QStringLiteral("SFAC"), su), prov.Codigo});
                if (!n.empty() && EnteroDe(n[0].value(0)) > 0) {
                    CerrarMensaje();
                    const bool seguir = ui::Avisos().Confirmar(
                        QString::fromUtf8("Ya existe el nº factura ") + su + QStringLiteral(" para el proveedor"),
                        prov.Nombre + QString::fromUtf8(" ,¿Desea continuar con la importación?"), false);
                    abrir();
                    if (!seguir) continue;
                }
            }
            elegidas.push_back({&f, su});
        }
    } catch (const std::exception& e) {
        AnadirError(Mensaje(e), errores);
        return terminar();
    }
    if (elegidas.empty()) return terminar();

    // 3. Supplier, invoices, due dates, expense lines and payments, then the
    // copy of the XML file they name (after the first invoice written): all
    // or nothing. The rows come first, so that a workstation importing into
    // the same numbers at once fails on them before it touches the copy.
    struct Escrita {
        int Codigo;
        const TFacturaE* Factura;
    };
    std::vector<Escrita> escritas;
    QString copia;
    bool copiada = false;
    try {
        const TablaFichero fac = AbrirTablaFichero(35);
        const TablaFichero pro = AbrirTablaFichero(11);
        const TablaFichero gas = AbrirTablaFichero(36);
        const TablaFichero vto = AbrirTablaFichero(44);
        db::UnidadTrabajo tr(*fac.Conexion);
        for (const TablaFichero* t : {&pro, &gas, &vto}) tr.Unir(t->Conexion);
        int codigo = SiguienteFactura(ano, ser);
        const QString nombreCopia = NombreFicheroFacturae(2, ano, ser, codigo) + QStringLiteral(".XML");
        // A copy an invoice already names is not overwritten.
        const auto nombrada =
            fac.Filas(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(fac.Nombre, fac.Col("FICFAE")), {nombreCopia});
        const bool libre = !nombrada.empty() && EnteroDe(nombrada[0].value(0)) == 0;
        for (const Elegida& e : elegidas) {
            ActualizarMensaje(QString::fromUtf8("Nº Factura: ") + e.SuFactura);
            if (prov.Codigo == 0) {
                prov.Codigo = Maximo(pro, QString(), {}) + 1;
                InsertarFila(pro, DatosProveedor(prov.Codigo, vendedor));
            }
            const TCabFacturaE& c = e.Factura->CabeceraFacturae;
            double total = 0;
            InsertarFila(fac, Cabecera(ano, ser, codigo, c, e.SuFactura, prov, nombreCopia, firma, total));
            int linea = 0;
            for (const TVencimiento& v : c.Vencimientos) {
                if (v.Importe == 0) continue;
                InsertarFila(vto, {{"ANO", ano}, {"SER", ser}, {"FAC", codigo}, {"COD", ++linea}, {"FVTO", v.Fecha},
                                   {"TOT", v.Importe}, {"REC", QStringLiteral("*")}, {"PRO", prov.Codigo},
                                   {"PAG", prov.FormaPago}, {"TIP", prov.TipoFP}});
            }
            if (prov.Concepto != 0 && total != 0) {
                double bases = 0;
                for (size_t g = 0; g < c.Impuesto.size() && g < size_t(GruposIVACompra); ++g) bases += c.Impuesto[g].Base;
                InsertarFila(gas, {{"ANO", ano}, {"SER", ser}, {"COD", codigo}, {"CON", prov.Concepto},
                                   {"IMP", RedondearImporte(bases)}});
            }
            GenerarPagosFacturasCompra(ano, ser, codigo, codigo);
            escritas.push_back({codigo, e.Factura});
            ++codigo;
        }
        try {
            if (!os::ExisteRuta(carpetaAjuste)) os::CrearCarpetaRuta(carpetaAjuste);
            const QString carpeta = CarpetaFacturaeRecibidas(ano);
            copia = libre && QFileInfo(carpeta).isDir() ? FicheroEnCarpeta(carpeta, nombreCopia) : QString();
            copiada = !copia.isEmpty() && os::CopiarFichero(Fichero, copia);
        } catch (const std::exception&) {
            copiada = false;
        }
        if (!copiada) throw FalloCopia{};  // the unit rolls everything back
        tr.Confirmar();
    } catch (const FalloCopia&) {
        escritas.clear();
        AnadirError(QStringLiteral("Error al Copiar el fichero XML de la factura"), errores);
        return terminar();
    } catch (const std::exception& e) {
        escritas.clear();
        if (copiada) QFile::remove(copia);
        AnadirError(QString::fromUtf8("No se ha podido grabar la factura electrónica: ") + Mensaje(e), errores);
        return terminar();
    }

    // 4. The PDF of every invoice written, from the committed rows, on the
    // general report project (put in the program folder when missing).
    if (!escritas.empty()) InstalarModeloEstandar();
    for (const Escrita& e : escritas)
        if (!vkt::VisualizarFacturae(NombreFicheroFacturae(2, ano, ser, e.Codigo), ano, ser, e.Codigo, vendedor,
                                     *e.Factura, firma))
            AnadirError(QStringLiteral("No se ha podido generar el PDF de la factura ") + QString::number(ano) + u'.' +
                            ser + u'.' + QString::number(e.Codigo),
                        errores);
    CerrarMensaje();
    if (escritas.size() == 1 && facturas.size() == 1) {
        Codigo->SetValor(escritas[0].Codigo);
        Barra1->SalidaCampoClave(3, Codigo);
    } else {
        Barra1->NuevoMaestro();
    }
    terminar();
}

}  // namespace vkt
