#!/usr/bin/env python3
"""Copies the chosen pictures of the Breeze icon theme (Debian's
breeze-icon-theme) into resources/iconos/breeze and writes the table that
names, for each picture the program asks for, the theme icon it shows
(src/platform/ui/TablaIconos.inc). Run it again after changing the table below.

Names: PNG<n> ribbon icon n (GRI<n> is drawn grey from it), NUE<n> glyph n of
the quick-access buttons, BAR<n> record-bar glyph n, and the strip bitmaps.
Our option pictures use the option number as icon and 200 + it as glyph."""
import os
import shutil
import sys

TEMA = "/usr/share/icons/breeze"
RAIZ = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
DESTINO = os.path.join(RAIZ, "resources", "iconos", "breeze")
TABLA = os.path.join(RAIZ, "src", "platform", "ui", "TablaIconos.inc")

# Option number -> theme icon: the ribbon icon PNG<n> and the glyph NUE<200+n>.
OPCIONES = {
    1: "map-globe",                      # Zonas
    2: "folder-activities",              # Actividades
    3: "user-group-properties",          # Tipos de Cliente
    4: "taxes-finances",                 # Tipos de IVA
    5: "financial-categories",           # Tipos Forma de pago
    6: "wallet-open",                    # Formas de Pago
    7: "view-bank",                      # Cuentas Bancarias
    8: "tag",                            # Marcas
    9: "package-x-generic",              # Artículos
    10: "im-user",                       # Clientes
    11: "x-office-contact",              # Proveedores
    12: "view-list-tree",                # Familias
    13: "format-list-ordered",           # Series
    14: "configure",                     # Parámetros
    15: "document-send",                 # Albaranes
    16: "view-financial-list",           # Facturas
    17: "view-pim-tasks",                # Pedidos
    18: "view-task",                     # Pedidos a proveedores
    19: "document-import",               # Albaranes de proveedores
    51: "archive-insert",                # Entradas de almacén
    52: "archive-remove",                # Salidas de almacén
    34: "view-list-details",             # Inventarios
    234: "system-run",                   # Generación automática de inventario
    53: "view-list-text",                # Listado de entradas / salidas de almacén
    35: "view-list-tree",                # Listado de inventarios de productos
    114: "view-list-text",               # Resumen de vales
    115: "view-list-details",            # Listado general de ventas ticket
    116: "view-list-icons",              # Listado de venta de ticket detallado
    118: "view-financial-budget",        # Listado de ventas ticket - desglose de cobros
    119: "view-financial-account-close", # Informe de aperturas de caja
    120: "view-financial-transfer-unreconciled",  # Informe de salidas de caja
    121: "view-calendar-list",           # Informe de cierres de caja
    54: "document-edit-sign",            # Facturas de proveedores (its PNG54 is the Procesos tab's Informes below)
    30: "document-export",               # Remesas
    31: "view-financial-account-cash",   # Recibos
    32: "financial-schedule",            # Facturación general
    33: "edit-find-user",                # Facturas por cliente
    43: "document-edit",                 # Presupuestos
    45: "document-print",                # Impresión de facturas
    46: "document-print-direct",         # Impresión de recibos
    47: "document-print-frame",          # Impresión de albaranes
    55: "wallet-open",                   # Pagos a proveedores
    56: "financial-report",              # Informe de pagos
    57: "document-print-preview",        # Impresión de presupuestos
    58: "yast-printer",                  # Impresión de pedidos
    63: "view-calendar-upcoming-events", # Vencimientos de cobro
    64: "view-calendar-upcoming-days",   # Vencimientos de pago
    78: "view-calendar-month",           # Cierre de meses
    79: "car",                           # Transportistas
    84: "go-home",                       # Almacenes
    85: "view-financial-transfer-reconcile",  # Traspasos entre almacenes
    86: "view-financial-transfer-reconcile",  # Listado de traspasos entre almacenes
    94: "object-group",                  # Agrupar recibos
    95: "approved",                      # Liquidaciones
    97: "view-statistics",               # Informe liquidaciones
    98: "office-chart-bar",              # Informe agrupaciones
    102: "network-workgroup",            # Empresas
    103: "format-number-percent",        # Cambio tipo IVA
    105: "view-financial-account-cash-closed",  # Ventas TPV
    106: "system-users",                 # Vendedores
    107: "view-financial-account-cash",  # Apertura de caja
    108: "view-financial-transfer-unreconciled",  # Salidas de caja
    109: "document-close",               # Cierre de caja
    110: "view-financial-list",          # Resúmenes de cierre
    111: "go-home",                      # Tiendas
    112: "view-currency-list",           # Listado de tarifas
    113: "view-financial-account-cash",  # Canje de tickets
    129: "text-x-vcard",                 # Etiquetas postales
    134: "document-import",              # Importar productos
    135: "find-location",                # Trazabilidad de lotes
    138: "view-barcode",                 # Etiquetas de productos
    143: "view-refresh",                 # Actualizar tarifas IVA
    83: "view-financial-budget",         # Actualización de tarifas de precios
    145: "format-currency",              # Tarifa personal
    151: "view-list-text",               # Listado de fidelizados
    152: "view-pim-journal",             # Informe puntos manuales
    153: "office-chart-bar",             # Puntos conseguidos
    154: "wallet-closed",                # Consumo de puntos
    155: "view-calendar-list",           # Puntos pendientes
    156: "view-statistics",              # Extracto de puntos
    157: "bookmarks",                    # Compras de fidelizados
    158: "document-new-from-template",   # Modelos impresos
    160: "dialog-warning",               # Stock mínimo por almacén
    172: "view-list-details",            # Listado de productos
    44: "view-financial-account-add",    # Conceptos de gastos
    87: "user-group-new",                # Traspaso de clientes y proveedores a contabilidad
    20: "office-report",              # Informe de compras
    21: "view-list-text",             # Compras por proveedor
    22: "view-list-details",          # Compras por producto
    23: "view-statistics",            # General de ventas
    24: "x-office-address-book",      # Ventas por cliente
    25: "office-chart-bar",           # Ventas por producto
    38: "view-sort",                  # Listado de clientes
    81: "document-preview-archive",   # Productos en albaranes
    # Delivery routes.
    122: "routeplanning",                # Rutas de reparto
    123: "user-group-properties",        # Repartidores
    124: "view-calendar-day",            # Generar reparto
    125: "edit-map",                     # Modificar reparto
    126: "office-report",                # Informe reparto
    127: "document-new-from-template",   # Albaranes de reparto
    128: "view-calendar-list",           # Reparto de clientes
    88: "journal-new",                   # Contabilización de facturas emitidas y cobros
    48: "financial-budget",              # Tipos de gasto
    49: "view-financial-account-cash-closed",  # Gastos diarios
    50: "office-chart-bar-percentage",   # Informe de Resultados
    133: "car",                          # Agencias de transporte
    # Service contracts
    139: "view-calendar-journal",        # Igualas de Servicios
    140: "media-playlist-repeat",        # Procesos de Albaranado
    141: "view-calendar-agenda",         # Listado de Clientes (igualas)
    142: "format-number-percent",        # Actualización Precios
    59: "system-users",                  # Representantes
    130: "view-process-users",           # Listado de representantes
    60: "office-chart-pie",              # Ventas por representante
    61: "view-financial-list",           # Comisiones por representante
    96: "financial-report",              # Libro I.V.A.
    146: "financial-account",            # Listado de retenciones
    100: "view-calendar-timeline",       # Previsión de pedidos
    # Commercial invoices.
    104: "view-financial-account-edit",  # Introducción de Facturas Comerciales
    101: "view-list-icons",              # Productos de pedidos
    37: "view-list-icons",               # Listado de productos
    77: "view-calendar-list",            # Movimientos de producto
    76: "office-chart-pie",              # Informe de ventas
    80: "office-chart-bar-stacked",      # Ventas producto/cliente
    75: "office-chart-line",             # Informe comercial
    92: "view-pim-journal",              # Productos por proveedor
    90: "office-chart-area",             # Existencias por almacén
    166: "tag-new",                      # Caracteristicas
    167: "document-import",              # Carga de pedidos
    168: "run-build",                    # Procesos tienda online
    # Works
    27: "folder-build",                  # Obras
    26: "car",                           # Matrículas
    67: "project-development",           # Introducción de obras
    36: "user-properties",               # Categorías profesionales
    62: "view-form",                     # Conceptos de partes
    65: "tag-folder",                    # Tipos de obras
    66: "view-process-tree",             # Capítulos predefinidos
    68: "user-identity",                 # Trabajadores
    69: "view-calendar-tasks",           # Partes de trabajo
    93: "document-edit-sign",            # Introducción de certificaciones
    82: "object-locked",                 # Retención de albaranes
    40: "view-list-details",             # Condiciones especiales de clientes
    41: "view-list-icons",               # Condiciones especiales de obra
    42: "view-calendar-list",            # Listado de obras de clientes
    70: "view-list-text",                # Informe de trabajadores
    71: "view-list-tree",                # Informe de obras
    72: "view-time-schedule",            # Informe de partes
    73: "view-calendar-tasks",           # Informe de partes de materiales
    74: "view-statistics",               # Informe comparativo de obras
    28: "office-chart-area",             # Ventas por obra
    29: "view-calendar-timeline",        # Ventas por matrícula
    39: "remove-link",                   # Reorganizar datos relacionados en contabilidad
    # Monthly charts, mandates and observations
    136: "office-chart-bar",             # Ventas mensuales
    137: "office-chart-line",            # Comparativa interanual de compras
    161: "document-sign",                # Impresión de mandatos SEPA
    91: "note",                          # Listado de observaciones
    # Fiscal reports, risk, analytics and the import from the accounting application
    147: "view-financial-account-cash",  # Informe de conceptos de gastos en factura
    170: "office-chart-bar-percentage",  # Listado de Facturación
    131: "view-bank",                    # Listado de Riesgos
    132: "office-chart-ring",            # Movimientos de Analitica
    144: "edit-download",                # Importación de datos de VKTCON
}

# Icons of the fixed "Procesos" tab and of the listing windows' option bars.
ICONOS = {
    54: "office-report",                 # Informes
    264: "server-database",              # Base Datos
    199: "user-identity",                # N.I.F.
    315: "network-workgroup",            # Empresas
    259: "backup",                       # Copias: Realizar
    89: "document-revert",               # Copias: Restaurar
    489: "document-import",              # Contabilización de facturas recibidas (its 89 is Copias: Restaurar)
    204: "computer",                     # Puesto
    205: "favorites",                    # Favoritos
    206: "internet-web-browser",         # Página Web
    29: "help-about",                    # Acerca de
    195: "view-pim-news",                # Versiones
    386: "x-office-spreadsheet",         # Fichero Excel
    387: "printer",                      # Impresora
    388: "application-vnd.oasis.opendocument.spreadsheet",  # Fichero OpenOffice
    389: "document-preview",             # Pantalla
    390: "application-pdf",              # Fichero PDF
    392: "mail-message-new",             # Correo Electrónico
}

# Glyphs of the quick-access buttons' fixed places.
GLIFOS = {
    147: "database-change-key",          # Cambiar Base de Datos
    289: "document-import",              # Contabilización de facturas recibidas
    1: "configure",                      # parámetros de la aplicación
    32: "internet-web-browser",          # página web
    13: "accessories-calculator",        # Calculadora
    14: "help-contents",                 # Manual del programa
    128: "spectacle",                    # Impresión de pantalla
    12: "application-exit",              # Salida del programa
}

# Record-bar glyphs BAR<n> (the names of the bar's glyph table).
BARRA = {
    1: "go-first",                       # registro / remesa anterior del todo
    2: "edit-delete",                    # Borrado
    3: "document-new",                   # Nuevo
    4: "document-print",                 # Listado, Impresora
    5: "document-preview",               # Pantalla
    6: "application-pdf",                # Adobe
    7: "text-xml",                       # XML
    8: "system-run",                     # Proceso
    9: "go-previous",                    # Anterior
    10: "go-next",                       # Siguiente
    11: "go-down",                       # Abajo
    12: "edit-find",                     # Lupa, Buscar
    13: "go-up",                         # Arriba
    14: "x-office-document",             # Word
    15: "document-save",                 # Diskette
    16: "process-stop",                  # Stop
    17: "x-office-spreadsheet",          # Excel
    18: "go-first-view-page",            # Pagina1
    19: "go-last-view-page",             # Pagina2
    20: "view-split-left-right",         # Pagina12
    21: "taxes-finances",                # Aeat
    22: "system-users",                  # INEM
    23: "internet-web-browser",          # Explorer
    25: "applications-other",            # Programas
    26: "application-zip",               # Winzip
    27: "view-history",                  # Accesos
    28: "preferences-desktop-user-password",  # Derechos
    29: "mail-send",                     # Mail
    30: "document-open",                 # Documento, Cargar, Factura
    31: "label",                         # Etiquetas
    32: "view-list-text",                # Consulta
    33: "network-connect",               # SistemaRED
    34: "mail-message",                  # @2
    35: "system-users",                  # SPEE
    36: "help-contextual",               # Ayuda
    37: "tools",                         # Tools
    44: "view-financial-account-cash",   # Cobro
    49: "edit-select-invert",            # invertir la selección
    59: "document-print-direct",         # Ticket
}

# Bitmaps of the ribbon's strip (the hover form "...OFF" is drawn from them).
TIRA = {
    "CAMBIARBD": "database-change-key",
    "MANUAL": "help-contents",
    "VENTANAS": "window-close",
    "CALCULADORA": "accessories-calculator",
    "PANTALLA": "spectacle",
    # the program's own icon, in every title bar
    "VKTGES": "applications-office",
}

# What an option with no picture of its own shows: a plain document.
GENERICO = "text-x-generic"

TAMANOS = ["32", "48", "64", "22", "16", "32@2x", "22@2x", "16@2x"]


def buscar(icono):
    for tam in TAMANOS:
        for contexto in sorted(os.listdir(TEMA)):
            f = os.path.join(TEMA, contexto, tam, icono + ".svg")
            if os.path.exists(f):
                return f
    sys.exit("no such icon in the theme: " + icono)


def main():
    nombres = {}
    for n, i in OPCIONES.items():
        nombres["PNG%d" % n] = i
        nombres["NUE%d" % (200 + n)] = i
    for n, i in ICONOS.items():
        nombres["PNG%d" % n] = i
    for n, i in GLIFOS.items():
        nombres["NUE%d" % n] = i
    for n, i in BARRA.items():
        nombres["BAR%d" % n] = i
    nombres.update(TIRA)
    usados = sorted(set(nombres.values()) | {GENERICO})
    if os.path.isdir(DESTINO):
        shutil.rmtree(DESTINO)
    os.makedirs(DESTINO)
    for i in usados:
        shutil.copyfile(buscar(i), os.path.join(DESTINO, i + ".svg"))  # follows the theme's links
    shutil.copyfile("/usr/share/doc/breeze-icon-theme/copyright", os.path.join(DESTINO, "COPYING"))
    shutil.copyfile("/usr/share/common-licenses/LGPL-3", os.path.join(DESTINO, "COPYING.LGPL-3"))
    shutil.copyfile("/usr/share/common-licenses/GPL-3", os.path.join(DESTINO, "COPYING.GPL-3"))
    with open(TABLA, "w", encoding="utf-8") as t:
        t.write("// Written by tools/iconos/elegir_iconos.py: picture name -> Breeze icon.\n")
        t.write('constexpr const char* kIconoGenerico = "%s";\n' % GENERICO)
        t.write("constexpr std::pair<const char*, const char*> kTablaIconos[] = {\n")
        for k in sorted(nombres):
            t.write('    {"%s", "%s"},\n' % (k, nombres[k]))
        t.write("};\n")
    print(len(usados), "icons,", len(nombres), "names")


main()
