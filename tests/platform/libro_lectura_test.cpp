// Reading workbooks: an .xlsx written here with the spreadsheet library (its
// texts shared and, in constant-memory mode, inline) and an .xls written by
// a small script; sheets in workbook order and cells as texts. Then the seed
// books of the reader's fuzz target (tests/fuzz/corpus/libro): one of each
// format, and the books that ask for more than any book holds, refused
// without the memory they ask for. Last, the .xls reader program: a file
// that crashes the binary format's library, and stand-ins for a reader that
// crashes, hangs or writes what no reader writes, each only refusing the book.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <xlsxwriter.h>

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include "comun/Entorno.h"
#include "platform/db/DataSet.h"
#include "platform/office/LibroLectura.h"

using namespace vkt;

namespace {

const QStringList kHojas{QStringLiteral("Tarifa"), QString::fromUtf8("Ñandú"), QStringLiteral("Vacía")};

void EscribirXlsx(const QString& ruta, bool memoriaConstante) {
    lxw_workbook_options o{};
    o.constant_memory = memoriaConstante ? LXW_TRUE : LXW_FALSE;
    lxw_workbook* libro = workbook_new_opt(ruta.toUtf8().constData(), &o);
    ASSERT_NE(libro, nullptr);
    std::vector<lxw_worksheet*> hojas;
    for (const QString& h : kHojas) hojas.push_back(workbook_add_worksheet(libro, h.toUtf8().constData()));
    worksheet_write_string(hojas[0], 0, 0, "Referencia", nullptr);
    worksheet_write_string(hojas[0], 0, 2, "Precio", nullptr);
    worksheet_write_string(hojas[0], 2, 0, "  Camión grúa", nullptr);
    worksheet_write_number(hojas[0], 2, 2, 12.5, nullptr);
    worksheet_write_number(hojas[0], 3, 27, 100, nullptr);  // AB4
    worksheet_write_string(hojas[1], 0, 0, "otra hoja", nullptr);
    ASSERT_EQ(workbook_close(libro), LXW_NO_ERROR);
}

void Comprobar(const QString& ruta) {
    office::TLibroLectura l;
    l.Abrir(ruta);
    EXPECT_EQ(l.Hojas(), kHojas);
    l.Activar(1);
    EXPECT_EQ(l.Celda(1, 1), "Referencia");
    EXPECT_EQ(l.Celda(1, 3), "Precio");
    EXPECT_EQ(l.Celda(3, 1), QString::fromUtf8("  Camión grúa"));
    EXPECT_EQ(l.Celda(3, 3), "12.5");
    EXPECT_EQ(l.Celda(4, 28), "100");
    EXPECT_EQ(l.Celda(2, 1), "");
    l.Activar(2);
    EXPECT_EQ(l.Celda(1, 1), "otra hoja");
    EXPECT_EQ(l.Celda(3, 1), "");
    l.Activar(3);
    EXPECT_EQ(l.Celda(1, 1), "");
    EXPECT_THROW(l.Activar(4), db::ErrorBD);
    EXPECT_THROW(l.Activar(0), db::ErrorBD);
}

TEST(LibroLectura, UnXlsxDaSusHojasYCeldasConTextosCompartidosOEnLinea) {
    test::CarpetaTemporal c;
    for (bool constante : {false, true}) {
        const QString ruta = c.Fichero(constante ? "constante.xlsx" : "normal.xlsx");
        EscribirXlsx(ruta, constante);
        SCOPED_TRACE(constante ? "inline" : "shared");
        Comprobar(ruta);
    }
}

TEST(LibroLectura, UnXlsDaSusHojasYCeldas) {
    if (QProcess::execute("/usr/bin/python3", {"-c", "import xlwt"}) != 0) GTEST_SKIP() << "python3-xlwt not installed";
    test::CarpetaTemporal c;
    const QString ruta = c.Fichero("libro.xls");
    const QString script = QString::fromUtf8(
        "import sys, xlwt\n"
        "w = xlwt.Workbook(encoding='utf-8')\n"
        "a = w.add_sheet('Tarifa'); b = w.add_sheet('Ñandú'); w.add_sheet('Vacía')\n"
        "a.write(0, 0, 'Referencia'); a.write(0, 2, 'Precio')\n"
        "a.write(2, 0, '  Camión grúa'); a.write(2, 2, 12.5); a.write(3, 27, 100)\n"
        "b.write(0, 0, 'otra hoja')\n"
        "w.save(sys.argv[1])\n");
    ASSERT_EQ(QProcess::execute("/usr/bin/python3", {"-c", script, ruta}), 0);
    Comprobar(ruta);
}

TEST(LibroLectura, UnFicheroQueNoEsUnLibroSeRechaza) {
    test::CarpetaTemporal c;
    test::EscribirBytes(c.Fichero("falso.xlsx"), "no es un libro");
    test::EscribirBytes(c.Fichero("falso.xls"), "no es un libro");
    for (const char* n : {"falso.xlsx", "falso.xls", "no_existe.xlsx"}) {
        office::TLibroLectura l;
        EXPECT_THROW(l.Abrir(c.Fichero(n)), db::ErrorBD) << n;
    }
}

// Books of many sheets: every sheet is found and read from its own part.
TEST(LibroLectura, UnXlsxDeUnaCuatroYTreintaHojasSeLeeEntero) {
    test::CarpetaTemporal c;
    for (int n : {1, 4, 30}) {
        SCOPED_TRACE(n);
        const QString ruta = c.Fichero(QStringLiteral("hojas%1.xlsx").arg(n));
        lxw_workbook* libro = workbook_new(ruta.toUtf8().constData());
        ASSERT_NE(libro, nullptr);
        for (int k = 1; k <= n; ++k) {
            lxw_worksheet* h = workbook_add_worksheet(libro, QStringLiteral("Hoja %1").arg(k).toUtf8().constData());
            worksheet_write_string(h, 0, 0, QStringLiteral("texto %1").arg(k).toUtf8().constData(), nullptr);
            worksheet_write_number(h, 1, 1, k, nullptr);
        }
        ASSERT_EQ(workbook_close(libro), LXW_NO_ERROR);
        office::TLibroLectura l;
        l.Abrir(ruta);
        ASSERT_EQ(l.Hojas().size(), n);
        for (int k = n; k >= 1; --k) {
            l.Activar(k);
            EXPECT_EQ(l.Hojas()[k - 1], QStringLiteral("Hoja %1").arg(k));
            EXPECT_EQ(l.Celda(1, 1), QStringLiteral("texto %1").arg(k));
            EXPECT_EQ(l.Celda(2, 2), QString::number(k));
        }
    }
}

QString Semilla(const char* nombre) { return QStringLiteral(VKT_FUENTES "/tests/fuzz/corpus/libro/") + nombre; }

TEST(LibroLectura, LasSemillasDeCadaFormatoSeLeen) {
    for (int n : {1, 4, 30}) {
        office::TLibroLectura l;
        l.Abrir(Semilla(QStringLiteral("hojas_%1.xlsx").arg(n).toUtf8().constData()));
        ASSERT_EQ(l.Hojas().size(), n);
        l.Activar(n);
        EXPECT_EQ(l.Celda(1, 1), "Referencia");
        EXPECT_EQ(l.Celda(1, 2), QStringLiteral("Hoja %1").arg(n));
        EXPECT_EQ(l.Celda(3, 1), QString::fromUtf8("Camión"));
        EXPECT_EQ(l.Celda(3, 3), QStringLiteral("%1.5").arg(n));
        EXPECT_EQ(l.Formula(3, 4), "=C3*2");
    }
    office::TLibroLectura o;
    o.Abrir(Semilla("libro.ods"));
    EXPECT_EQ(o.Hojas(), QStringList({"Tarifa", "Segunda"}));
    o.Activar(1);
    EXPECT_EQ(o.Celda(1, 1), "Referencia");
    EXPECT_EQ(o.Celda(1, 4), "12.5");
    for (int f : {2, 3, 4}) EXPECT_EQ(o.Celda(f, 1), "a   b");
    EXPECT_EQ(o.Celda(5, 1), "");
    // The empty rows repeated to the sheet's end cost nothing.
    EXPECT_EQ(o.Celdas().size(), 5u);
    o.Activar(2);
    EXPECT_EQ(o.Formula(1, 1), "=A2+1");
    office::TLibroLectura x;
    x.Abrir(Semilla("libro.xls"));
    EXPECT_EQ(x.Hojas(), QStringList({"Tarifa", "Segunda"}));
    x.Activar(1);
    EXPECT_EQ(x.Celda(3, 1), QString::fromUtf8("Camión"));
    EXPECT_EQ(x.Celda(3, 3), "12.5");
}

// The peak memory of the process, in megabytes.
long PicoMB() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024;
}

// A book past a bound is refused as unreadable, and reading it costs little.
void Rechazado(const char* nombre) {
    const long antes = PicoMB();
    office::TLibroLectura l;
    try {
        l.Abrir(Semilla(nombre));
        for (int h = 1; h <= l.Hojas().size(); ++h) l.Activar(h);
        ADD_FAILURE() << nombre << " was read";
    } catch (const db::ErrorBD& e) {
        EXPECT_EQ(e.Mensaje(), "El libro no se puede leer") << nombre;
    }
    EXPECT_LT(PicoMB() - antes, 64) << nombre;
}

TEST(LibroLectura, UnaCeldaRepetidaPorTodaLaHojaSeRechaza) { Rechazado("bomba_repeticiones.ods"); }
TEST(LibroLectura, DosMilMillonesDeBlancosSeRechazan) { Rechazado("bomba_blancos.ods"); }
TEST(LibroLectura, UnaHojaQueDiceOcuparDosGigasSeRechaza) { Rechazado("bomba_tamano.xlsx"); }
TEST(LibroLectura, UnNombreDeColumnaMasAllaDeLaUltimaSeRechaza) { Rechazado("columna_larga.xlsx"); }

QString Reproductor(const char* nombre) {
    return QStringLiteral(VKT_FUENTES "/tests/fuzz/reproductores/libro/") + nombre;
}

// An .xls that makes the binary format's library read unmapped memory is
// refused, and the program goes on reading books; the file name reaches the
// reader as it is, however it reads to a shell.
TEST(LibroLectura, UnXlsQueHundeLaBibliotecaSeRechazaYElProgramaSigue) {
    office::TLibroLectura l;
    try {
        l.Abrir(Reproductor("xls_lectura_fuera_de_memoria.xls"));
        for (int h = 1; h <= l.Hojas().size(); ++h) l.Activar(h);
        ADD_FAILURE() << "the book was read";
    } catch (const db::ErrorBD& e) {
        EXPECT_EQ(e.Mensaje(), "El libro no se puede leer");
    }
    test::CarpetaTemporal c;
    const QString raro = c.Fichero(QStringLiteral("-a b;$(touch x)'\".xls"));
    ASSERT_TRUE(QFile::copy(Semilla("libro.xls"), raro));
    l.Abrir(raro);
    EXPECT_EQ(l.Hojas(), QStringList({"Tarifa", "Segunda"}));
    l.Activar(1);
    EXPECT_EQ(l.Celda(3, 3), "12.5");
    EXPECT_FALSE(QFile::exists(QStringLiteral("x")));
}

// Whatever the reader program does short of a complete answer refuses the
// book with the same message, within its time: stand-ins for it that crash,
// hang, stop half way, write what it never writes or fail for no reason.
TEST(LibroLectura, UnLectorXlsQueFallaSoloRechazaElLibro) {
    test::CarpetaTemporal c;
    const QString libro = c.Fichero("libro.xls");
    ASSERT_TRUE(QFile::copy(Semilla("libro.xls"), libro));
    const struct {
        const char* caso;
        const char* guion;
    } casos[] = {
        {"crash", "kill -SEGV $$"},
        {"hang", "exec sleep 30"},
        {"half way", "printf 'VKTXLS1\\nH\\005\\000\\000\\000Tar'"},
        {"no end mark", "printf 'VKTXLS1\\nH\\001\\000\\000\\000A'"},
        {"a cell when sheets are asked", "printf 'VKTXLS1\\nI\\001\\000\\000\\000\\001\\000\\000\\000\\001\\000\\000\\000F'"},
        {"garbage", "echo hola"},
        {"unknown exit", "exit 7"},
    };
    int i = 0;
    for (const auto& k : casos) {
        SCOPED_TRACE(k.caso);
        const QString guion = c.Fichero(QStringLiteral("lector%1.sh").arg(++i));
        test::EscribirBytes(guion, QByteArray("#!/bin/sh\n") + k.guion + "\n");
        ASSERT_TRUE(QFile(guion).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        office::TLibroLectura::EstablecerLectorXls(guion, 2);
        QElapsedTimer t;
        t.start();
        office::TLibroLectura l;
        try {
            l.Abrir(libro);
            ADD_FAILURE() << "the book was read";
        } catch (const db::ErrorBD& e) {
            EXPECT_EQ(e.Mensaje(), "El libro no se puede leer");
        }
        EXPECT_LT(t.elapsed(), 10000);
    }
    office::TLibroLectura::EstablecerLectorXls(QString());
    office::TLibroLectura l;
    l.Abrir(libro);
    EXPECT_EQ(l.Hojas().size(), 2);
}

// The reader program starts with no signal blocked, though the program
// blocks SIGTERM in its threads: a reader hung in the library ends on
// SIGTERM. A stand-in reader writes the mask it was started with.
TEST(LibroLectura, ElLectorXlsArrancaSinSenalesBloqueadas) {
    test::SenalesComoElPrograma senales;
    test::CarpetaTemporal c;
    const QString libro = c.Fichero("libro.xls");
    ASSERT_TRUE(QFile::copy(Semilla("libro.xls"), libro));
    const QString guion = c.Fichero("lector.sh");
    // Read by the shell's builtins before it starts anything (it masks
    // signals for a moment around each program it starts).
    test::EscribirBytes(guion, "#!/bin/sh\n"
                               "while read -r k v; do [ \"$k\" = SigBlk: ] && m=\"$v\"; done < /proc/$$/status\n"
                               "printf '%s' \"$m\" > \"$(dirname \"$0\")/mascara\"\n"
                               "exit 7\n");
    ASSERT_TRUE(QFile(guion).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    office::TLibroLectura::EstablecerLectorXls(guion, 10);
    office::TLibroLectura l;
    EXPECT_THROW(l.Abrir(libro), db::ErrorBD);
    office::TLibroLectura::EstablecerLectorXls(QString());
    bool ok = false;
    const quint64 mascara = test::LeerBytes(c.Fichero("mascara")).trimmed().toULongLong(&ok, 16);
    ASSERT_TRUE(ok);
    EXPECT_EQ(mascara & ((quint64(1) << (SIGTERM - 1)) | (quint64(1) << (SIGINT - 1))), 0u);
}

// The reader's output is held to the format's bounds: a cell outside the
// sheet, a text longer than a cell holds, a number that is none, bytes after
// the end mark.
TEST(LibroLectura, LaSalidaDelLectorXlsFueraDeLosLimitesSeRechaza) {
    auto u32 = [](uint32_t v) { return QByteArray(reinterpret_cast<const char*>(&v), 4); };
    auto celda = [&](char tipo, uint32_t f, uint32_t col) { return QByteArray(1, tipo) + u32(f) + u32(col); };
    const QByteArray nan = QByteArray::fromHex("000000000000f87f");
    const QByteArray largo(32768, 'x');
    const QByteArray cabecera("VKTXLS1\n");
    const struct {
        const char* caso;
        QByteArray salida;
        bool vale;
    } casos[] = {
        {"good", cabecera + celda('I', 65536, 256) + u32(7) + celda('T', 1, 1) + u32(2) + "ab" + "F", true},
        {"row 0", cabecera + celda('I', 0, 1) + u32(7) + "F", false},
        {"column past the last", cabecera + celda('I', 1, 16385) + u32(7) + "F", false},
        {"text past a cell", cabecera + celda('T', 1, 1) + u32(largo.size()) + largo + "F", false},
        {"length past the output", cabecera + celda('T', 1, 1) + u32(0xFFFFFFFFu) + "F", false},
        {"not a number", cabecera + celda('D', 1, 1) + nan + "F", false},
        {"after the end", cabecera + "FF", false},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.caso);
        std::map<std::pair<int, int>, QString> celdas;
        std::map<std::pair<int, int>, double> numeros;
        if (k.vale) {
            office::LeerSalidaXls(k.salida, nullptr, &celdas, &numeros);
            EXPECT_EQ(celdas.at({65536, 256}), "7");
            EXPECT_EQ(numeros.at({65536, 256}), 7);
            EXPECT_EQ(celdas.at({1, 1}), "ab");
        } else {
            EXPECT_THROW(office::LeerSalidaXls(k.salida, nullptr, &celdas, &numeros), db::ErrorBD);
        }
    }
}

}  // namespace
