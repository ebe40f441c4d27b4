#pragma once
// The till's arithmetic, apart from the screen: the classification of a code
// typed in the code field, the amounts of a line, the ticket totals with the
// VAT breakdown, the loyalty points of a line and the function-key table of
// the till actions. The till screen feeds them its fields and writes back
// the results.
#include <QString>
#include <array>
#include <functional>
#include <vector>

namespace vkt {

// ---------------------------------------------------------------------------
// Codes typed in the code field

// Whether the code is a loyalty card number: 13 characters beginning "9999"
// whose last one is the EAN-13 check digit of the first twelve.
bool EsTarjetaFidelizacion(const QString& Codigo);

// Where a code typed is looked for, in this order (first match wins).
struct BusquedaCodigo {
    bool Tarjeta = false;     // a loyalty card (with cards in use): no article search
    bool PorBarras = false;   // article barcode BAR (at most 14 characters)
    bool PorReferencia = false;  // article reference REF
    bool PorCodigo = false;   // article code COD (at most 8 characters)
};
BusquedaCodigo ClasificarCodigo(const QString& Codigo, bool TarjetasEnUso);

// ---------------------------------------------------------------------------
// A line

struct LineaTPV {
    // In
    double CAN = 0, PVP = 0, PORDTO = 0, PORECO = 0, FIJECO = 0;
    int IVA = 0;
    // Out (CalcularLineaTPV); TOT also an input of the totals
    double NETLIN = 0, IMPDTO = 0, PRE = 0, IMPBRU = 0, TOT = 0, ECOTAS = 0;
};

// The line amounts from units, price with VAT and discount; PorIVA is the
// VAT percentage of the line's type at the ticket date. The ecotax is worked
// out only when ConEcotasa, else 0.
void CalcularLineaTPV(LineaTPV& Linea, double PorIVA, bool ConEcotasa);

// ---------------------------------------------------------------------------
// Totals and VAT breakdown

struct DatosTotalTPV {
    double PORDTO = 0;   // customer discount %
    double DTOTAR = 0;   // club-card discount %
    double IMPPUN = 0;   // discount paid with points
    bool SerieConIVA = true;  // the series breaks the VAT down (IVA "*")
    // VAT percentage of a type at the ticket date.
    std::function<double(int Tipo)> PorIVA;
};

struct TotalesTPV {
    double TOT = 0, DTOCLI = 0, IDTOT = 0, BIDTOC = 0, BIDTOT = 0, BIPUN = 0;
    double IMPBRU = 0, DTOART = 0, TOTECO = 0, IMPNET = 0, TOTIVA = 0;
    std::array<double, 4> BIVA{}, PIVA{}, CIVA{};
    std::array<int, 4> TipoIVA{};  // the VAT type of each group (0 none)
    int Grupos = 0;                // groups with a type or a base
};

// The ticket totals. The customer discount is taken on the lines' bases
// after their own discounts and spread on the bases as it is; the card and
// points discounts, taken on amounts with VAT, are spread on the bases
// without their VAT. Each VAT group's base and VAT are to the cent, and the
// cent or so the rounding leaves of the total goes into the VAT of the first
// group with a base: the groups' bases and VATs add up to TOT, as the ticket
// prints them and the grouping of the closing adds them. A line of a fifth
// VAT type is left out of the groups (the screen refuses such a line
// before).
TotalesTPV CalcularTotalTPV(const std::vector<LineaTPV>& Lineas, const DatosTotalTPV& Datos);

// Whether a line of VAT type Tipo fits in the ticket's four VAT groups
// beside the other lines (Excluida: the index of the line being edited, -1
// none).
bool CabeTipoIVA(const std::vector<LineaTPV>& Lineas, int Tipo, int Excluida = -1);
QString MensajeTiposIVATique();

// The big total: "1.234,56 €".
QString TextoTotalTPV(double Total);

// ---------------------------------------------------------------------------
// Loyalty points

struct ReglaPuntos {
    double PUNEUR = 0, PUNCAN = 0;
};
// Points of a line from the rules of the three passes (article; family and
// subfamily; family), each pass run only while no earlier one gave points,
// and then the general points per euro. Whole points, cut toward zero.
int PuntosDeReglas(const std::vector<std::vector<ReglaPuntos>>& Pasadas, double PuntosPorEuro, double Can, double Imp);
// The same reading the card's rules of data file 121 valid at Fecha.
int CalcularPuntosConseguidos(const QString& NTar, int Fec, int Art, int Fam, int Sub, double Can, double Imp,
                              double PuntosPorEuro);

// ---------------------------------------------------------------------------
// Function keys

enum AccionTPV {
    AtInicializar,
    AtCerrar,
    AtSiguienteVendedor,
    AtCajon,
    AtAnterior,
    AtSiguiente,
    AtArticulos,
    AtSiguientePago,
    AtBorrar,
    AtCampoAnterior,
    AtLineaAnterior,
    AtLineaSiguiente,
    AtBorrarLinea,
};
// The actions a function code of the bar runs, in the order they run, given
// the key numbers FUN1 to FUN12 (0 none); an action bound to several keys
// runs once per match.
std::vector<AccionTPV> AccionesFuncion(const std::array<int, 12>& Funciones, int Codigo);
// The caption of button Tag (1 to 6, 8) with its key number (0 none).
QString TextoBotonTPV(int Tag, int Tecla);

}  // namespace vkt
