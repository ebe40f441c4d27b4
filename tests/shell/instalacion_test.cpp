// The default installation as a shop gets it: the menu definition and the
// option lists shipped with the catalogue (every form of the program reachable,
// every picture present), and a fresh installation in a temporary folder
// started like the program starts (embedded Firebird), which ends with the
// demonstration company ready to invoice, the provinces of the postal codes
// and the ribbon's "Ficheros" tab with its customers option.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QAction>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <map>
#include <set>

#include "accounting/Contabilidad.h"
#include "app/Aplicacion.h"
#include "app/FicherosPrograma.h"
#include "app/Usuarios.h"
#include "banking/TF30.h"
#include "banking/TF31.h"
#include "comun/Entorno.h"
#include "data/Configuracion.h"
#include "data/Escritura.h"
#include "einvoice/FirmaFacturae.h"
#include "data/LecturaClave.h"
#include "data/Poblaciones.h"
#include "listings/Listados.h"
#include "masters/Maestros.h"
#include "platform/db/Conexion.h"
#include "platform/os/Cp1252.h"
#include "platform/os/Instalacion.h"
#include "platform/ui/Iconos.h"
#include "platform/ui/Avisos.h"
#include "purchases/Compras.h"
#include "pos/TPV.h"
#include "recordbar/RegistroFormularios.h"
#include "rules/ParametrosActual.h"
#include "rules/ParametrosEmpresa.h"
#include "sales/TF16.h"
#include "shell/Cinta.h"
#include "reports/Informes.h"
#include "reports/TF104.h"
#include "shop/TF165.h"
#include "stock/Almacenes.h"
#include "works/Obras.h"
#include "stock/TF34.h"
#include "shell/DefinicionMenu.h"
#include "shell/FabricaFormularios.h"
#include "shell/InstalacionInicial.h"
#include "shell/InstalacionPrueba.h"
#include "shell/Montaje.h"
#include "shell/OpcionesQuitadas.h"
#include "shell/ServiciosArranque.h"
#include "shell/TF00.h"
#include "shell/TF14.h"

using namespace vkt;

namespace {

const QChar S(0x00FF);

QString Catalogo(const QString& fichero) {
    return CarpetaCatalogoConstruido() + "/VKTGES/CONFIG/" + fichero;
}

std::vector<EntradaMenu> MenuInstalado() {
    EXPECT_FALSE(CarpetaCatalogoConstruido().isEmpty()) << "build the catalogo target first";
    return LeerDefinicionMenu(Catalogo("VKTGES_R.VKT"));
}

void RegistrarTodo() {
    RegistrarFormulariosShell();
    RegistrarTF14();
    RegistrarMaestros();
    RegistrarVentas();
    RegistrarCompras();
    RegistrarAlmacenes();
    RegistrarTPV();
    RegistrarInventarios();
    RegistrarRecibos();
    RegistrarRemesas();
    RegistrarFormulariosContabilidad();
    RegistrarListados();
    RegistrarTienda();
    RegistrarObras();
    RegistrarIgualas();
    RegistrarRutas();
    RegistrarRepresentantes();
    RegistrarInformesFiscales();
    RegistrarInformesGestion();
    RegistrarFacturasComerciales();
}

// The groups that the company parameters remove with everything under them.
const std::set<int> kGruposDeModulo = {312, 313, 314, 326, 360, 361, 362, 370, 386, 415, 418};

}  // namespace

// Every window of the program opens from the menu; every option opens a
// window; the ribbon icon (and its greyed form) and the button glyph of
// every option exist.
TEST(MenuInstalado, CadaFormularioTieneSuOpcionYCadaOpcionSusDibujos) {
    RegistrarTodo();
    const std::vector<EntradaMenu> menu = MenuInstalado();
    std::set<int> opciones;
    for (const EntradaMenu& e : menu) {
        if (e.NivelMenu != 3) continue;
        opciones.insert(e.NumeroPrograma);
        EXPECT_TRUE(FormularioRegistrado(e.NumeroPrograma)) << "opción sin ventana: " << e.NumeroPrograma;
        for (const QString& dibujo : {QString("PNG%1").arg(e.GraficoDefecto), QString("GRI%1").arg(e.GraficoDefecto),
                                      QString("NUE%1").arg(e.NumeroGrafico)})
        {
            // A picture of its own, not the plain document of an option without one.
            EXPECT_FALSE(ui::IconoTema(dibujo).isEmpty()) << "falta el dibujo " << dibujo.toStdString();
            EXPECT_FALSE(ImagenRecurso(dibujo, 30).isNull()) << dibujo.toStdString();
        }
        EXPECT_NE(e.GraficoDefecto, 0) << e.NumeroPrograma;
        EXPECT_NE(e.NumeroGrafico, 0) << e.NumeroPrograma;
    }
    // The shop cash closing opens by its number only: no menu line leads to it.
    const std::set<int> soloPorNumero = {169};
    for (int n = 1; n < 300; ++n)
        if (FormularioRegistrado(n) && !soloPorNumero.count(n))
            EXPECT_TRUE(opciones.count(n)) << "la ventana " << n << " no está en el menú";
}

namespace {

// One row of the option index.
struct FilaIndice {
    QString Seccion;
    int Numero = 0;
    QString Titulo, Menu, Muestra, Formulario, Fichero;
};

std::vector<FilaIndice> LeerIndice() {
    QFile f(QStringLiteral(VKT_FUENTES "/OPCIONES.md"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << "OPCIONES.md: cmake --build build --target opciones";
    std::vector<FilaIndice> r;
    QString seccion;
    for (const QString& l : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        if (l.startsWith(QStringLiteral("## "))) seccion = l.mid(3).trimmed();
        if (!l.startsWith(QStringLiteral("| "))) continue;
        QStringList celdas = l.mid(2, l.size() - 4).split(QStringLiteral(" | "));
        bool numero = false;
        const int n = celdas.value(0).toInt(&numero);
        if (!numero) continue;
        for (QString& c : celdas) c.remove(QLatin1Char('`'));
        r.push_back({seccion, n, celdas.value(1), celdas.value(2), celdas.value(3), celdas.value(4), celdas.value(5)});
    }
    return r;
}

QString TextoFuente(const QString& relativa) {
    QFile f(QStringLiteral(VKT_FUENTES "/") + relativa);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// What the start-up makes of an option under a tab and a group: removed
// always, or the text of the last row that removes it.
std::pair<bool, QString> QuitadaPor(const std::vector<int>& Numeros) {
    bool siempre = false;
    QString muestra;
    for (const OpcionesQuitadas& fila : TablaOpcionesQuitadas())
        for (int n : Numeros)
            if (std::count(fila.Opciones.begin(), fila.Opciones.end(), n)) {
                if (!fila.Muestra) siempre = true;
                else muestra = QString::fromUtf8(fila.Muestra);
            }
    return {siempre, muestra};
}

// Every source file under src/, by its path under the source root.
const std::map<QString, QString>& Fuentes() {
    static const std::map<QString, QString> fuentes = [] {
        std::map<QString, QString> r;
        const QDir raiz(QStringLiteral(VKT_FUENTES));
        QDirIterator it(raiz.filePath(QStringLiteral("src")), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString ruta = it.next();
            r.emplace(raiz.relativeFilePath(ruta), TextoFuente(raiz.relativeFilePath(ruta)));
        }
        return r;
    }();
    return fuentes;
}

// The class a registration creates: the whole name after "new" or in
// "Ventana<...>" on the registration's line or the next ones, up to the
// next registration; empty for a form built from a table.
QString ClaseRegistrada(const QString& Fichero, int Linea) {
    const QStringList lineas = TextoFuente(Fichero).split(QLatin1Char('\n'));
    static const QRegularExpression creacion(QStringLiteral("(?:\\bnew\\s+|\\bVentana<)(\\w+)\\b"));
    for (int i = Linea - 1; i >= 0 && i < std::min<int>(Linea + 3, lineas.size()); ++i) {
        if (i > Linea - 1 && lineas[i].contains(QLatin1String("RegistrarFormulario"))) break;
        const QRegularExpressionMatch m = creacion.match(lineas[i]);
        if (m.hasMatch()) return m.captured(1) == QLatin1String("TFormularioTabla") ? QString() : m.captured(1);
    }
    return {};
}

// The sources that define class Clase: those that define its constructor,
// else the .cpp beside each header whose class of that name defines it
// inline.
QStringList FicherosQueDefinen(const QString& Clase) {
    const QString c = QRegularExpression::escape(Clase);
    const QRegularExpression constructor(QStringLiteral("\\b%1::%1\\s*\\(").arg(c));
    const QRegularExpression enLinea(QStringLiteral("\\bclass\\s+%1\\b[^;{]*\\{[^}]*\\b%1\\s*\\(").arg(c));
    QStringList r, cabeceras;
    for (const auto& [ruta, texto] : Fuentes()) {
        if (ruta.endsWith(QLatin1String(".cpp")) && constructor.match(texto).hasMatch()) r << ruta;
        if (ruta.endsWith(QLatin1String(".h")) && enLinea.match(texto).hasMatch())
            cabeceras << ruta.left(ruta.size() - 2) + QStringLiteral(".cpp");
    }
    return r.isEmpty() ? cabeceras : r;
}

// The caption a window's source gives it (the first of them).
QString TituloDeFuente(const QString& Fichero) {
    static const QRegularExpression titulo(QStringLiteral("setWindowTitle\\((?:QStringLiteral|QString::fromUtf8)\\(\"([^\"]+)\"\\)\\)"));
    const QRegularExpressionMatch m = titulo.match(TextoFuente(Fichero));
    return m.hasMatch() ? m.captured(1) : QString();
}

// The form and file of a row are exactly those of the registration of its
// number: a form built from a table shows "table-driven" and the file of
// the registration; a class shows the class the registration creates and the
// one file that defines it.
void ComprobarVentana(const FilaIndice& f) {
    const std::string caso = std::to_string(f.Numero);
    const QString fuente = FuenteFormulario(f.Numero);
    const int dos = int(fuente.lastIndexOf(QLatin1Char(':')));
    QString registro = QDir::fromNativeSeparators(fuente.left(dos));
    registro = registro.mid(registro.lastIndexOf(QStringLiteral("src/")));
    const QString clase = ClaseRegistrada(registro, fuente.mid(dos + 1).toInt());
    if (clase.isEmpty()) {
        EXPECT_EQ(f.Formulario.toStdString(), "table-driven") << caso;
        EXPECT_EQ(f.Fichero.toStdString(), registro.toStdString()) << caso;
        return;
    }
    EXPECT_EQ(f.Formulario.toStdString(), clase.toStdString()) << caso << ": " << registro.toStdString() << " creates " << clase.toStdString();
    const QStringList ficheros = FicherosQueDefinen(clase);
    EXPECT_EQ(ficheros.size(), 1) << caso << ": " << clase.toStdString() << " defined in " << ficheros.join(", ").toStdString();
    EXPECT_EQ(f.Fichero.toStdString(), ficheros.value(0).toStdString()) << caso << ": " << clase.toStdString();
}

}  // namespace

// The option index at the root of the sources (OPCIONES.md, written by the
// opciones target) says of every option of the menu its caption, its place,
// what shows it and the form and file of its registration, drops the
// options the start-up always removes to the windows off the menu, lists the
// companies window the program adds, and every registered window; a row
// whose caption, place, condition, form or file differs fails.
TEST(MenuInstalado, ElIndiceDeOpcionesDiceLoQueElProgramaRegistra) {
    RegistrarTodo();
    const std::vector<EntradaMenu> menu = MenuInstalado();
    ASSERT_FALSE(menu.empty());
    const std::vector<FilaIndice> indice = LeerIndice();
    std::map<int, FilaIndice> enMenu, fueraMenu, programa;
    for (const FilaIndice& f : indice) {
        auto& seccion = f.Seccion == QLatin1String("On the menu")             ? enMenu
                        : f.Seccion.contains(QLatin1String("off the menu")) ? fueraMenu
                                                                              : programa;
        EXPECT_TRUE(seccion.emplace(f.Numero, f).second) << f.Numero << " twice in " << f.Seccion.toStdString();
    }
    std::map<int, QString> quitadas;  // the captions of the options the start-up always removes
    QString pestana, grupo;
    int numeroPestana = 0, numeroGrupo = 0;
    std::set<int> opciones;
    for (const EntradaMenu& e : menu) {
        if (e.NivelMenu == 1) pestana = e.Nombre, grupo.clear(), numeroPestana = e.NumeroPrograma, numeroGrupo = 0;
        else if (e.NivelMenu == 2) grupo = e.Nombre, numeroGrupo = e.NumeroPrograma;
        if (e.NivelMenu < 3 || e.NumeroPrograma <= 0) continue;
        const int n = e.NumeroPrograma;
        const auto [siempre, muestra] = QuitadaPor({numeroPestana, numeroGrupo, n});
        if (siempre) {
            EXPECT_FALSE(enMenu.count(n)) << n << " se quita siempre y figura en el menú";
            quitadas[n] = e.TituloVentana.isEmpty() ? e.Nombre : e.TituloVentana;
            continue;
        }
        opciones.insert(n);
        ASSERT_TRUE(enMenu.count(n)) << "opción " << n << " fuera del índice";
        const FilaIndice& f = enMenu[n];
        EXPECT_EQ(f.Titulo, e.TituloVentana.isEmpty() ? e.Nombre : e.TituloVentana) << n;
        EXPECT_EQ(f.Menu, QStringList({pestana, grupo, e.Nombre}).join(QStringLiteral(" › "))) << n;
        EXPECT_EQ(f.Muestra, muestra.isEmpty() ? QStringLiteral("always") : QStringLiteral("with ") + muestra) << n;
        if (FormularioRegistrado(n)) ComprobarVentana(f);
        else EXPECT_EQ(f.Formulario, "no window") << n;
    }
    EXPECT_EQ(enMenu.size(), opciones.size());
    size_t fuera = 0;
    for (int n : FormulariosRegistrados()) {
        if (opciones.count(n)) continue;
        ++fuera;
        ASSERT_TRUE(fueraMenu.count(n)) << "ventana " << n << " no figura como fuera del menú";
        const FilaIndice& f = fueraMenu[n];
        EXPECT_EQ(f.Menu.toStdString(), "off the menu") << n;
        EXPECT_EQ(f.Muestra, QuitadaPor({n}).first ? "never: removed at start" : "by its number") << n;
        ComprobarVentana(f);
        // The caption of its menu line, or for a window no line names, the
        // one its source (or the source of the form it derives from) gives.
        if (quitadas.count(n)) {
            EXPECT_EQ(f.Titulo.toStdString(), quitadas[n].toStdString()) << n;
        } else {
            const QString propio = TituloDeFuente(f.Fichero);
            QString base;
            static const QRegularExpression derivada(QStringLiteral("\\)\\s*:\\s*(\\w+)\\("));
            if (const auto m = derivada.match(TextoFuente(f.Fichero)); propio.isEmpty() && m.hasMatch())
                for (const QString& b : FicherosQueDefinen(m.captured(1))) base = TituloDeFuente(b);
            EXPECT_EQ(f.Titulo.toStdString(), (propio.isEmpty() ? base : propio).toStdString()) << n;
        }
    }
    EXPECT_EQ(fueraMenu.size(), fuera);
    // The shop cash closing opens by its number only, the carriers never (the
    // start-up removes them), and the personal tariff is no form of the
    // registry: only the customers window opens it.
    EXPECT_TRUE(fueraMenu.count(169));
    EXPECT_TRUE(fueraMenu.count(79));
    EXPECT_EQ(fueraMenu[79].Muestra, "never: removed at start");
    EXPECT_EQ(fueraMenu[79].Titulo, QString::fromUtf8("Introducción de Transportistas"));
    EXPECT_TRUE(enMenu.count(109));
    EXPECT_FALSE(enMenu.count(145) || fueraMenu.count(145));
    // The companies window, with the caption and the file of its class.
    ASSERT_TRUE(programa.count(1036));
    EXPECT_EQ(programa.size(), 1u);
    const FilaIndice& empresas = programa[1036];
    EXPECT_EQ(empresas.Menu, QString::fromUtf8("Procesos › Utilidades del Sistema › Empresas"));
    EXPECT_EQ(empresas.Muestra.toStdString(), "with another program of the family installed and the common database");
    EXPECT_EQ(empresas.Formulario, "TVentanaEmpresa");
    EXPECT_EQ(QStringList{empresas.Fichero}, FicherosQueDefinen("TVentanaEmpresa"));
    EXPECT_EQ(empresas.Titulo.toStdString(), TituloDeFuente(empresas.Fichero).toStdString());
}

// The file read back gives the tabs, their groups and the options, with the
// window titles of the forms; groups and tabs carry group numbers, options
// form numbers, and a module group holds only its own options.
TEST(MenuInstalado, SeLeeEnPestanasGruposYOpciones) {
    const std::vector<EntradaMenu> menu = MenuInstalado();
    ASSERT_FALSE(menu.empty());
    QStringList pestanas;
    std::map<QString, QStringList> grupos;      // tab -> groups
    std::map<QString, QList<int>> opciones;     // "tab/group" -> options (several tabs have "Listados")
    std::map<QString, int> numeroGrupo;
    std::set<int> codigos;
    QString pestana, grupo;
    int nivel = 0;
    for (const EntradaMenu& e : menu) {
        EXPECT_TRUE(codigos.insert(e.Codigo).second) << "código repetido " << e.Codigo;
        EXPECT_LE(e.NivelMenu, nivel + 1) << e.Nombre.toStdString();
        nivel = e.NivelMenu;
        if (e.NivelMenu == 1) {
            pestana = e.Nombre;
            pestanas << pestana;
            EXPECT_GE(e.NumeroPrograma, 300);
        } else if (e.NivelMenu == 2) {
            grupo = e.Nombre;
            grupos[pestana] << grupo;
            EXPECT_GE(e.NumeroPrograma, 300);
            EXPECT_LT(e.NumeroPrograma, 1000);
            numeroGrupo[pestana + "/" + grupo] = e.NumeroPrograma;
        } else {
            EXPECT_LT(e.NumeroPrograma, 300);
            opciones[pestana + "/" + grupo] << e.NumeroPrograma;
            EXPECT_FALSE(e.TituloVentana.isEmpty()) << e.NumeroPrograma;
            EXPECT_EQ(e.NombreMenu, e.Nombre);
        }
    }
    // A group that the parameters remove holds the options of its module.
    for (const auto& [nombre, numero] : numeroGrupo)
        if (kGruposDeModulo.count(numero)) EXPECT_FALSE(opciones[nombre].isEmpty()) << numero;
    EXPECT_EQ(pestanas, (QStringList{"Ficheros", "Ventas", "Compras", "Almacén", "Contabilidad", "Configuración"}));
    EXPECT_EQ(grupos["Contabilidad"], (QStringList{"Enlace contable"}));
    EXPECT_EQ(opciones["Contabilidad/Enlace contable"], (QList<int>{87, 88, 89, 39, 132, 144}));
    EXPECT_EQ(grupos["Compras"], (QStringList{"Compras", "Gastos", "Listados"}));
    EXPECT_EQ(opciones["Compras/Gastos"], (QList<int>{48, 49, 50}));
    ASSERT_FALSE(opciones["Ficheros/Artículos"].isEmpty());
    EXPECT_EQ(opciones["Ficheros/Artículos"].back(), 83);
    EXPECT_EQ(opciones["Compras/Listados"], (QList<int>{20, 21, 22, 92, 137}));
    EXPECT_EQ(opciones["Ventas/Listados"], (QList<int>{23, 24, 25, 81, 100, 101, 37, 77, 76, 80, 75, 136}));
    EXPECT_EQ(numeroGrupo["Ventas/Representantes"], 370);
    EXPECT_EQ(opciones["Ventas/Representantes"], (QList<int>{59, 130, 60, 61}));
    EXPECT_EQ(opciones["Ventas/Cobros"], (QList<int>{94, 98, 95, 97, 131}));
    EXPECT_EQ(numeroGrupo["Ventas/Fiscal"], 342);
    EXPECT_EQ(opciones["Ventas/Fiscal"], (QList<int>{96, 146, 147, 170}));
    EXPECT_EQ(opciones["Ventas/Listados TPV"], (QList<int>{114, 115, 116, 118, 119, 120, 121}));
    EXPECT_EQ(grupos["Almacén"], (QStringList{"Movimientos", "Almacenes", "Inventarios", "Listados"}));
    EXPECT_EQ(opciones["Almacén/Movimientos"], (QList<int>{51, 52}));
    EXPECT_EQ(opciones["Almacén/Almacenes"], (QList<int>{84, 85, 90}));
    EXPECT_EQ(opciones["Almacén/Inventarios"], (QList<int>{34, 234}));
    EXPECT_EQ(opciones["Almacén/Listados"], (QList<int>{35, 53, 86}));
    EXPECT_FALSE(pestanas.contains("Procesos"));  // the program adds it
    EXPECT_EQ(grupos["Ficheros"], (QStringList{"Clientes", "Proveedores", "Artículos", "Obras", "Informes de obras", "Cobros y pagos", "Impuestos"}));
    EXPECT_EQ(opciones["Ficheros/Obras"], (QList<int>{27, 26, 67, 36, 62, 65, 66, 68, 69, 93}));
    EXPECT_EQ(opciones["Ficheros/Informes de obras"], (QList<int>{40, 41, 42, 70, 71, 72, 73, 74, 28, 29}));
    EXPECT_EQ(opciones["Ficheros/Clientes"], (QList<int>{10, 3, 2, 1, 38, 91}));
    EXPECT_EQ(opciones["Ficheros/Cobros y pagos"], (QList<int>{6, 5, 7, 64, 56, 161}));
    EXPECT_EQ(opciones["Ventas/Facturación"], (QList<int>{16, 104, 32, 33, 31, 82, 30, 13}));
    EXPECT_EQ(opciones["Configuración/Empresa"], (QList<int>{14, 102, 158}));
    auto entrada = [&](int opcion) {
        for (const EntradaMenu& e : menu)
            if (e.NivelMenu == 3 && e.NumeroPrograma == opcion) return e;
        return EntradaMenu{};
    };
    EXPECT_EQ(entrada(16).TituloVentana, "Introducción de Facturas");
    EXPECT_EQ(entrada(16).Nombre, "Facturas");
    EXPECT_EQ(entrada(10).CodigoRapidoDefecto, 1);
    EXPECT_EQ(entrada(10).BotonClave, 1);
    EXPECT_EQ(entrada(10).TituloFavorito, "Clientes");
}

// Every option list the forms use has its texts, item 0 its number and
// item 1 empty.
TEST(OpcionesInstaladas, CadaListaDeLosFormulariosTieneSusTextos) {
    QFile f(Catalogo("VKTGES_O.VKT"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    std::map<int, QStringList> listas;
    for (QString l : os::DecodificarCp1252(f.readAll()).split("\r\n", Qt::SkipEmptyParts)) {
        const QStringList items = l.split(S);
        ASSERT_GE(items.size(), 3) << l.toStdString();
        EXPECT_EQ(items[1], "");
        listas[items[0].toInt()] = items.mid(2);
    }
    for (int n : {1, 2, 6, 9, 10, 11, 12, 13, 14, 17, 21, 24, 25, 27, 28, 34}) {
        ASSERT_TRUE(listas.count(n)) << "falta la lista " << n;
        EXPECT_FALSE(listas[n].value(0).isEmpty()) << n;
        EXPECT_LE(listas[n].size(), 24);
    }
    EXPECT_EQ(listas[21], (QStringList{"Tarifa 1", "Tarifa 2", "Tarifa 3", "Tarifa 4", "Tarifa 5", "Tarifa 6"}));
    EXPECT_EQ(listas[2].value(1), "Recargo de equivalencia");
    EXPECT_EQ(listas[6], (QStringList{"Pendiente", "Aceptado", "Rechazado"}));
    EXPECT_EQ(listas[27].size(), 19);
}

// ---------------------------------------------------------------------------
// A fresh installation, started as the program starts

class InstalacionNueva : public testing::Test {
protected:
    void SetUp() override {
        ui::OlvidarTerminacion();
        ui::EstablecerServicioAvisos(&avisos);
        ServiciosDeArranque() = ServiciosArranque();
        RegistrarTodo();
        MontarServiciosPrograma();
        ServiciosDeArranque().ConstruirRibbon = ConstruirRibbonPrincipal;
        qputenv("VKT_DISCOS", ("C:=" + carpeta.Ruta()).toUtf8());
        qunsetenv("VKT_PROGRAMA");
        ASSERT_FALSE(CarpetaCatalogoConstruido().isEmpty()) << "build the catalogo target first";
        ASSERT_TRUE(InstalarSiFalta(CarpetaCatalogoConstruido()));
    }
    void TearDown() override {
        principal.reset();
        ServiciosDeArranque() = ServiciosArranque();
        ui::EstablecerServicioAvisos(nullptr);
        ui::OlvidarTerminacion();
    }
    // The start of the program's main: the form, its services, the start-up.
    void Arrancar() {
        principal.reset();
        principal = std::make_unique<TF00>();
        MontarServiciosAplicacion(App());
        ASSERT_EQ(principal->Arrancar(), 0) << avisos.Textos.join("\n").toStdString();
    }
    TAplicacion& App() { return *principal->Aplicacion1(); }
    QVariant Campo(int fichero, const QVariantList& clave, const QString& campo) {
        if (!LeerRegistro(fichero, clave)) return QVariant("ninguno");
        QVariant v;
        LeerCampoFichero(fichero, campo, v);
        return v;
    }
    int Filas(int fichero) {
        return App().BasedeDatosIB->LeerFilas("SELECT COUNT(*) FROM " + App().NombreTabla(fichero)).at(0).at(0).toInt();
    }

    test::CarpetaTemporal carpeta;
    test::AvisosGrabados avisos;
    std::unique_ptr<TF00> principal;
};

TEST_F(InstalacionNueva, LaEmpresaDeDemostracionQuedaListaParaFacturar) {
    // Embedded Firebird files for the company and the common database.
    QFile install(carpeta.Ruta() + "/VKT/INSTALL.VKT");
    ASSERT_TRUE(install.open(QIODevice::ReadOnly));
    EXPECT_EQ(install.readAll().trimmed(), "TIPOBD=2");
    Arrancar();
    EXPECT_EQ(App().TipoBD, 12);
    // The print processes of this version: purchase orders on their model.
    EXPECT_EQ(App().Version, 5);
    ASSERT_TRUE(App().BasedeDatosIB);
    CompletarInstalacionInicial(App());

    struct Caso {
        int fichero;
        QVariantList clave;
        const char* campo;
        QVariant valor;
    };
    const Caso casos[] = {
        {4, {1}, "IVA1", 21.0},  {4, {1}, "REC1", 5.2},  {4, {1}, "IGRID", 21.0}, {4, {2}, "IVA1", 10.0},
        {4, {2}, "REC1", 1.4},   {4, {3}, "IVA1", 4.0},  {4, {3}, "REC1", 0.5},   {6, {1}, "NOM", "Contado"},
        {6, {1}, "FP1", 0},      {15, {"A"}, "TIP", 2},  {15, {"A"}, "IVA", "*"}, {45, {1}, "COD", 1},
        {16, {1}, "NOM", "Empresa de demostración"},     {16, {1}, "MODIMP", 1},  {16, {1}, "NIF", "B12345674"},
        {16, {1}, "POB", "Madrid"},
        // remittances start on SEPA direct debits, CORE, ISO 20022 XML (norm 58 is retired)
        {16, {1}, "NOR", 4},
        // what the defaults below name: the delivery-note series, the till
        // series with its VAT, the payment account, the till's customer,
        // seller and tariff
        {15, {"AL"}, "TIP", 1},  {15, {"AL"}, "SERFAC", "A"}, {15, {"T"}, "TIP", 3}, {15, {"T"}, "IVA", "*"},
        {16, {1}, "BANPAG", 1},  {7, {1}, "COD", 1},       {10, {1}, "NOM", "Clientes varios"},
        {409, {1}, "COD", 1},    {16, {1}, "TARTPV", 1},
        // cash collected into that account as it is saved; the direct debit
        // left pending for the remittance
        {6, {1}, "COB", "*"},    {6, {1}, "BAN", 1},      {6, {2}, "NOM", "Recibo domiciliado"},
        {6, {2}, "COB", ""},     {6, {2}, "GIRO", "*"},   {6, {2}, "FP1", 0},
    };
    for (const Caso& c : casos) {
        const QVariant v = Campo(c.fichero, c.clave, c.campo);
        if (c.valor.typeId() == QMetaType::Double)
            EXPECT_NEAR(v.toDouble(), c.valor.toDouble(), 1e-9) << c.fichero << " " << c.campo;
        else
            EXPECT_EQ(v.toString().trimmed(), c.valor.toString()) << c.fichero << " " << c.campo;
    }
    EXPECT_EQ(Filas(4), 3);
    // The session works with them at once: the standard layout, the series
    // and warehouse of this workstation, the company on the letterhead.
    const RParametrosActual& p = ParametrosActual();
    EXPECT_EQ(p.ModeloImpreso, 5);
    EXPECT_EQ(p.TipoIVADefecto, 1);
    EXPECT_EQ(p.SerieFacturasClientes, "A");
    EXPECT_EQ(p.SerieAlbaranesClientes, "AL");
    EXPECT_EQ(p.SerieAlbaranesProveedores, "AL");
    EXPECT_EQ(p.SerieFacturasProveedores, "A");
    EXPECT_EQ(p.SerieTpv, "T");
    EXPECT_EQ(p.ClienteDefectoTPV, 1);
    EXPECT_EQ(p.VendedorDefecto, 1);
    EXPECT_EQ(p.FormaPagoTPV, 1);
    EXPECT_EQ(p.AlmacenDefecto, 1);
    EXPECT_EQ(p.DatosEmpresa.Nombre, "Empresa de demostración");
    // The option lists are loaded; the provinces come from the shipped file.
    EXPECT_EQ(App().Opciones[21][1], "Tarifa 1");
    EXPECT_EQ(App().Opciones[24][2], "Persona jurídica");
    QString provincia;
    NombreProvincia(28013, provincia);
    EXPECT_EQ(provincia, "Madrid");
    NombreProvincia(8001, provincia);
    EXPECT_EQ(provincia, "Barcelona");

    // Once: a later completion writes nothing more, and keeps what changed.
    ASSERT_TRUE(ModificarRegistro(6, "1", "NOM", "Efectivo"));
    CompletarInstalacionInicial(App());
    EXPECT_EQ(Filas(4), 3);
    EXPECT_EQ(Campo(6, {1}, "NOM").toString().trimmed(), "Efectivo");
}

// A second workstation of the installation (its own drive Z: with its own
// CONFIG.VKT) opening the company for the first time gets the first one's
// proposals for what the company has: not the till series and seller that
// were deleted meanwhile. A workstation that already has a key of the company
// keeps what its user set; a key that holds a value is never replaced.
TEST_F(InstalacionNueva, UnPuestoQueSeUneALaInstalacionRecibeLasPropuestas) {
    Arrancar();
    CompletarInstalacionInicial(App());
    BorrarRegistro1(15, "T");
    BorrarRegistro1(409, 1);
    test::CarpetaTemporal segundo;
    QDir().mkpath(segundo.Ruta() + "/VKT");
    qputenv("VKT_DISCOS", ("C:=" + carpeta.Ruta() + ";Z:=" + segundo.Ruta()).toUtf8());
    os::CargarDiscos();
    Arrancar();
    ASSERT_EQ(App().DiscoLocal, "Z:");
    EXPECT_EQ(LeerParametroPuesto(1), "");
    EXPECT_TRUE(ProponerAlPuestoNuevo());
    const std::pair<int, const char*> propuestas[] = {{1, "AL"}, {2, "A"}, {3, "AL"}, {4, "A"}, {6, "1"},
                                                      {7, ""},   {8, "1"}, {10, ""},  {21, "1"}};
    for (const auto& [clave, valor] : propuestas) EXPECT_EQ(LeerParametroPuesto(clave), valor) << clave;
    EXPECT_TRUE(QFile::exists(segundo.Ruta() + "/VKT/CONFIG.VKT"));
    // The session's parameters follow at once.
    EXPECT_EQ(ParametrosActual().SerieAlbaranesClientes, "AL");
    EXPECT_EQ(ParametrosActual().ClienteDefectoTPV, 1);
    EXPECT_EQ(ParametrosActual().SerieTpv, "");
    // Its next start is no first one.
    EscribirParametroPuesto(1, "");
    EXPECT_FALSE(ProponerAlPuestoNuevo());
    EXPECT_EQ(LeerParametroPuesto(1), "");
    // A value set is kept; only empty keys take a proposal.
    EscribirParametroPuesto(2, "B");
    EXPECT_EQ(ProponerParametrosPuesto(), 1);
    EXPECT_EQ(LeerParametroPuesto(1), "AL");
    EXPECT_EQ(LeerParametroPuesto(2), "B");
}

// A record that cannot be written leaves none of the demonstration data and
// says why.
TEST_F(InstalacionNueva, UnFalloNoDejaLosDatosAMedias) {
    Arrancar();
    const QString series = App().NombreTabla(15);
    App().CerrarFichero(15);
    App().BasedeDatosIB->Ejecutar("ALTER TABLE " + series + " ADD CONSTRAINT SIN_SERIES CHECK (TIP <> 2)");
    try {
        CompletarInstalacionInicial(App());
        ADD_FAILURE() << "no se avisó del fallo";
    } catch (const db::ErrorBD& e) {
        EXPECT_TRUE(e.Mensaje().startsWith("No se ha podido grabar el registro A del fichero 15: "))
            << e.Mensaje().toStdString();
    }
    for (int f : {4, 6, 15}) EXPECT_EQ(Filas(f), 0) << f;
    EXPECT_NE(Campo(16, {1}, "NOM").toString().trimmed(), "Empresa de demostración");
    EXPECT_NE(ParametrosActual().ModeloImpreso, 5);
}

// The administrator that cannot be written is said, and the demonstration
// data that follows it is not written either.
TEST_F(InstalacionNueva, UnAdministradorQueNoSeGrabaSeAvisa) {
    Arrancar();
    ASSERT_TRUE(App().HayVKTComun);
    int slot = 0;
    ASSERT_FALSE(App().AbrirFicheroAplicacion(FicheroAdministrador, slot));
    const std::shared_ptr<db::TConexion> comun = App().BasedeDatosIBExt[FicheroAdministrador / 1000];
    ASSERT_TRUE(comun);
    const QString tabla = App().NombreTabla(FicheroAdministrador);
    App().CerrarFichero(FicheroAdministrador);
    comun->Ejecutar("ALTER TABLE " + tabla + " ADD CONSTRAINT SIN_ADMINISTRADOR CHECK (COD <> 1)");
    try {
        CompletarInstalacionInicial(App());
        ADD_FAILURE() << "no se avisó del fallo";
    } catch (const db::ErrorBD& e) {
        EXPECT_EQ(e.Mensaje(), QStringLiteral("No se ha podido grabar el usuario ADMINISTRADOR en el fichero %1")
                                   .arg(FicheroAdministrador));
    }
    EXPECT_EQ(comun->LeerFilas("SELECT COUNT(*) FROM " + tabla).at(0).at(0).toInt(), 0);
    EXPECT_EQ(Filas(6), 0);
}

// The main window after the first start. The offscreen screen is smaller
// than the ribbon needs, so the start takes the classic menu: "Ficheros" with
// its customers option. The ribbon, built as the start builds it on a large
// screen, opens on "Ficheros" with the customers option and its icon.
// Screenshots of both for review.
TEST_F(InstalacionNueva, ElMenuYLaCintaMuestranFicherosConClientes) {
    Arrancar();
    CompletarInstalacionInicial(App());
    principal->resize(1280, 800);
    principal->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(principal.get()));
    const QString capturas = qEnvironmentVariable("VKT_CAPTURAS", QDir::tempPath());
    QDir().mkpath(capturas);
    if (!App().MenuoRibbon) {
        ASSERT_TRUE(App().MenuAcceso);
        QStringList menus, clientes;
        for (QAction* a : App().MenuAcceso->actions()) {
            menus << a->text();
            if (a->text() == "Ficheros" && a->menu())
                for (QAction* g : a->menu()->actions())
                    if (g->menu())
                        for (QAction* o : g->menu()->actions()) clientes << o->text();
        }
        EXPECT_EQ(menus.value(0), "Ficheros") << menus.join(",").toStdString();
        EXPECT_TRUE(clientes.contains("Clientes")) << clientes.join(",").toStdString();
        QApplication::processEvents();
        principal->grab().save(capturas + "/instalacion_menu.png");
        App().MenuoRibbon = true;
        ConstruirRibbonPrincipal(App(), 1);
    }
    auto* cinta = principal->findChild<TRibbonVKT*>("Ribbon");
    ASSERT_TRUE(cinta);
    QStringList pestanas;
    for (int i = 0; i < cinta->Ribbon()->count(); ++i) pestanas << cinta->Ribbon()->tabText(i).trimmed();
    ASSERT_FALSE(pestanas.isEmpty());
    EXPECT_EQ(pestanas.first(), "Ficheros") << pestanas.join(",").toStdString();
    EXPECT_TRUE(pestanas.contains("Procesos"));
    QWidget* ficheros = cinta->Ribbon()->widget(0);
    auto* clientes = ficheros->findChild<QLabel*>("Opcion10_1");
    ASSERT_TRUE(clientes);
    EXPECT_EQ(clientes->text(), "Clientes");
    auto* icono = ficheros->findChild<QLabel*>("Opcion10_Imagen");
    ASSERT_TRUE(icono);
    EXPECT_FALSE(icono->pixmap().isNull());
    QApplication::processEvents();
    principal->grab().save(capturas + "/instalacion_cinta.png");
    for (int i = 1; i < 3; ++i) {
        cinta->Ribbon()->setCurrentIndex(i);
        QApplication::processEvents();
        cinta->grab().save(capturas + QString("/instalacion_cinta_%1.png").arg(i));
    }
}

// The program keeps its copy of the accounting dictionary among its own
// files: a fresh installation has no accounting folder, counts itself
// alone, offers neither the companies window nor the accounting link, and
// the link still reads that dictionary. With the folder of another program
// of the family there, the companies window is offered.
TEST_F(InstalacionNueva, SolaNoOfreceEmpresasNiContabilidadYLeeElDiccionarioContable) {
    EXPECT_FALSE(QFileInfo::exists(carpeta.Ruta() + "/VKT/VKTCON"));
    EXPECT_TRUE(QFileInfo::exists(carpeta.Ruta() + "/VKT/VKTGES/CONFIG/VKTCON_C.VKT"));
    const auto opciones = [this] {
        std::set<int> r;
        if (App().MenuAcceso)
            for (QAction* a : App().MenuAcceso->findChildren<QAction*>()) r.insert(a->data().toInt());
        for (QLabel* l : principal->findChildren<QLabel*>(QRegularExpression("^Opcion\\d+_1$")))
            r.insert(l->objectName().mid(6).section('_', 0, 0).toInt());
        return r;
    };
    const auto superiores = [this] {
        QStringList r;
        if (App().MenuAcceso)
            for (QAction* a : App().MenuAcceso->actions()) r << a->text().remove('&');
        if (auto* cinta = principal->findChild<TRibbonVKT*>("Ribbon"))
            for (int i = 0; i < cinta->Ribbon()->count(); ++i) r << cinta->Ribbon()->tabText(i).trimmed();
        return r;
    };
    Arrancar();
    // The title bar names the company once: the platform ends a title with
    // the program's display name unless the title already ends with it, and
    // a window of its own (a dialog) shows it once after its caption.
    const QString titulo = principal->windowTitle();
    const QString nombre = QGuiApplication::applicationDisplayName();
    const QString barra = titulo.endsWith(nombre) ? titulo : titulo + " — " + nombre;
    EXPECT_EQ(barra.count('['), 1) << barra.toStdString();
    EXPECT_EQ((QString("Empresas — ") + nombre).count('['), 1) << nombre.toStdString();
    EXPECT_EQ(App().NumeroProgramas, 1);
    EXPECT_TRUE(App().HayVKTComun);
    EXPECT_FALSE(opciones().count(1036));
    EXPECT_FALSE(superiores().contains("Contabilidad")) << superiores().join(",").toStdString();
    EXPECT_FALSE(opciones().count(87));
    const auto campos = App().CrearTemporalCampos("VKTCON", 0);
    ASSERT_TRUE(campos);
    EXPECT_GT(campos->RecordCount(), 0);

    QDir().mkpath(carpeta.Ruta() + "/VKT/VKTNOM/DATOS");
    test::EscribirBytes(carpeta.Ruta() + "/VKT/VKTNOM/DATOS/NOM.GDB", "x");
    Arrancar();
    EXPECT_EQ(App().NumeroProgramas, 2);
    EXPECT_TRUE(opciones().count(1036));
}

// The signer ships with the program: a fresh installation has it where the
// e-invoice signing looks, and a signing that finds it removed puts it back
// from the program's copy before starting it.
TEST_F(InstalacionNueva, ElFirmadorEstaDondeSeBuscaYVuelveAlFirmar) {
    Arrancar();
    const QString firmador = carpeta.Ruta() + "/VKT/VKTFIR/VKTFIR";
    EXPECT_EQ(ProgramaFirmador(), firmador);
    EXPECT_TRUE(QFileInfo(firmador).isExecutable());
    EXPECT_EQ(test::LeerBytes(firmador), test::LeerBytes(CarpetaCatalogoConstruido() + "/VKTFIR/VKTFIR"));

    ASSERT_TRUE(QFile::remove(firmador));
    const QString xml = carpeta.Ruta() + "/SINFIRMA.XML";
    test::EscribirBytes(xml, "<?xml version=\"1.0\"?><Facturae/>");
    TDatosFirmaFacturaE d;
    InicializarDatosFirma(d);
    d.Operacion = tOpfValidar;
    d.FicheroXML = xml;
    FirmarFacturae(d);
    EXPECT_TRUE(QFileInfo(firmador).isExecutable());
    // The signer itself answered: an unsigned file does not validate.
    EXPECT_EQ(d.NErrores, 1);
    EXPECT_NE(d.MensajeError.value(0), "No se puede cargar VKTFIR");
    EXPECT_NE(d.MensajeError.value(0), "Error al validar la firma");
}

namespace {

QString Suma(const QByteArray& datos) { return QCryptographicHash::hash(datos, QCryptographicHash::Sha256).toHex(); }

// Whether the main window offers option Numero (a menu item, or a ribbon
// option).
bool OfreceOpcion(QWidget& principal, int Numero) {
    for (const QAction* a : principal.findChildren<QAction*>())
        if (a->data().toInt() == Numero) return true;
    return principal.findChild<QLabel*>(QString("Opcion%1_1").arg(Numero)) != nullptr;
}

}  // namespace

// An installation made by the previous version (its menu definition without
// the invoices option, its version mark older): the next start replaces the
// program's files, keeps the workstation's quick-access and favourite keys
// and every designed model the user changed, and marks the installation with
// this version, so a later start leaves it as it is.
TEST_F(InstalacionNueva, UnaInstalacionAnteriorRecibeLosFicherosDeEstaVersionAlArrancar) {
    // Its first start, complete.
    Arrancar();
    CompletarInstalacionInicial(App());
    TerminarInstalacionInicial();
    principal.reset();
    const QString base = carpeta.Ruta() + "/VKT/";
    const QString origen = CarpetaCatalogoConstruido() + "/";
    const QString menu = "VKTGES/CONFIG/VKTGES_R.VKT";
    QStringList lineas;
    for (const QString& l : os::DecodificarCp1252(test::LeerBytes(origen + menu)).split("\r\n", Qt::SkipEmptyParts))
        if (l.section(S, 3, 3) != "16") lineas << l;
    ASSERT_LT(lineas.size(), os::DecodificarCp1252(test::LeerBytes(origen + menu)).count("\r\n"));
    test::EscribirBytes(base + menu, os::CodificarCp1252(lineas.join("\r\n") + "\r\n"));
    test::EscribirBytes(base + "VKTGES/CONFIG/VKTGES_V.VKT", "Gesti\xf3n Comercial,1.0.0,,\r\n");
    QByteArray config = test::LeerBytes(base + "CONFIG.VKT");
    config += "VKTGES3=16,216,Facturas\r\nFAVORITOSVKTGES=*\r\n";
    test::EscribirBytes(base + "CONFIG.VKT", config);
    ASSERT_TRUE(QFile::remove(base + "VKTFIR/VKTFIR"));
    // The layouts: what the old version copied (its sum in the list), or
    // what the user made of it since.
    struct Caso {
        const char* fichero;
        bool copiadoAsi;  // the list of copied files holds this content's sum
        bool sustituido;
    } casos[] = {{"VKTGES/VKTGES006.RAV", false, true},
                 {"VKTGES/VKTGES114.RAV", true, true},
                 {"VKTGES/VKTGES120.RAV", false, false},
                 {"VKTGES/REPORTS/VKTGES_MandatoCORE.fr3", false, false}};
    QByteArray lista = test::LeerBytes(base + "PROGRAMA.VKT");
    for (const Caso& c : casos) {
        ASSERT_TRUE(QFile::exists(origen + c.fichero)) << c.fichero;
        const QByteArray antiguo = QByteArray("antiguo ") + c.fichero;
        test::EscribirBytes(base + c.fichero, antiguo);
        if (c.copiadoAsi) {
            const QByteArray clave = QByteArray(c.fichero) + "=";
            const qsizetype i = lista.indexOf(clave);
            ASSERT_GE(i, 0) << c.fichero;
            lista.replace(i + clave.size(), 64, Suma(antiguo).toLatin1());
        }
    }
    test::EscribirBytes(base + "PROGRAMA.VKT", lista);

    // The start.
    EXPECT_FALSE(InstalarSiFalta(CarpetaCatalogoConstruido()));
    Arrancar();
    EXPECT_FALSE(avisos.Textos.join("\n").contains("No se han podido actualizar")) << avisos.Textos.join("\n").toStdString();
    EXPECT_EQ(test::LeerBytes(base + menu), test::LeerBytes(origen + menu));
    EXPECT_TRUE(OfreceOpcion(*principal, 16));
    EXPECT_TRUE(OfreceOpcion(*principal, 10));
    EXPECT_EQ(LeerValorConfiguracion("C:", "\\VKT", "CONFIG", "VKTGES3"), "16,216,Facturas");
    EXPECT_EQ(LeerValorConfiguracion("C:", "\\VKT", "CONFIG", "FAVORITOSVKTGES"), "*");
    EXPECT_TRUE(QFileInfo(base + "VKTFIR/VKTFIR").isExecutable());
    for (const Caso& c : casos) {
        const QByteArray esperado = c.sustituido ? test::LeerBytes(origen + c.fichero) : QByteArray("antiguo ") + c.fichero;
        EXPECT_EQ(test::LeerBytes(base + c.fichero), esperado) << c.fichero;
    }
    EXPECT_EQ(test::LeerBytes(base + "VKTGES/CONFIG/VKTGES_V.VKT"),
              os::CodificarCp1252("Gestión Comercial," + VersionFicherosPrograma() + ",,\r\n"));
    EXPECT_EQ(App().VersionPrograma, NumeroVersion(VersionFicherosPrograma()));

    // Marked with this version: the next start replaces nothing.
    principal.reset();
    test::EscribirBytes(base + menu, os::CodificarCp1252(lineas.join("\r\n") + "\r\n"));
    EXPECT_FALSE(InstalarSiFalta(CarpetaCatalogoConstruido()));
    EXPECT_EQ(test::LeerBytes(base + menu), os::CodificarCp1252(lineas.join("\r\n") + "\r\n"));
}
