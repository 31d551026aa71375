#pragma once
// What the document benchmarks share: a window as the record cycle needs it
// to show and save (boxes that keep their texts, lists with the sales and
// purchase entries), the raw SQLite connection the cycle is measured
// against, and the closing ratio lines.

#include "Comun.h"
#include "documents/design/CicloDocumento.h"
#include "documents/sales_document/frmDocVentas.h"
#include "platform/db/BaseDatos.h"

#include "platform/db/TextoEspanol.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <map>
#include <sqlite3.h>
#include <string>
#include <vector>

// The window as the cycle needs it to show and save: boxes that keep their texts.
class VistaMinima : public VistaDocumento {
public:
    explicit VistaMinima(QString titulo) : titulo_(std::move(titulo)) {}
    CicloDocumento* ciclo = nullptr;
    std::map<int, QString> cajas;
    std::map<int, int> entradas;
    QString Texto(int i) const override { return cajas.count(i) ? cajas.at(i) : QString(); }
    void PonerTexto(int i, const QString& t) override {
        cajas[i] = t;
        ciclo->CampoCambiado();
    }
    bool Marcado(int) const override { return false; }
    void Marcar(int, bool) override {}
    QStringList Entradas(int i) const override {
        return i == docventas::kAplicar ? QStringList{QStringLiteral("Total"), QStringLiteral("Base Imponible")}
                                        : QStringList{QStringLiteral("Debidos"), QStringLiteral("Pagados")};
    }
    int Entrada(int i) const override { return entradas.count(i) ? entradas.at(i) : 0; }
    void ElegirEntrada(int i, int e) override { entradas[i] = e; }
    void PonerNombre(int, const QString&) override {}
    void HabilitarCampo(int, bool) override {}
    void LimitarCampo(int, int) override {}
    void HabilitarTodo(bool) override {}
    void HabilitarBotones(int, bool) override {}
    void Enfocar(int) override {}
    void MostrarPrimeraPestana() override {}
    void LimpiarOtros() override {}
    void MostrarTotales(const FigurasPantalla*) override {}
    void MostrarMoneda(int) override {}
    QString Etiqueta(int) const override { return QString(); }
    QString Titulo() const override { return titulo_; }
    bool ElegirRegistro(const QString&, const QString&, const QString&, QString&, QString&) override { return false; }
    QString PedirSerieNumero(const QString&, const QString&, const QString&, const QString&) override { return QString(); }
    void Imprimir(const QString&, std::int32_t, const QString&, const QString&) override {}
    void Cerrar() override {}

private:
    QString titulo_;
};

// The company file opened by SQLite itself, with the same collation and LIKE.
struct Crudo {
    sqlite3* h = nullptr;
    Crudo() : h(AbrirCrudo("01.MDB", SQLITE_OPEN_READWRITE)) {}
    ~Crudo() { sqlite3_close(h); }
    sqlite3_stmt* Preparar(const char* sql) const { return PrepararCrudo(h, sql); }
};

// A document window of a kind on the minimal view, loaded.
struct VentanaMinima {
    VistaMinima vista;
    CicloDocumento ciclo;
    VentanaMinima(const QString& tipo, DatosDocumento datos) : vista(tipo), ciclo(vista, std::move(datos)) {
        vista.ciclo = &ciclo;
        ciclo.Cargar();
    }
};

// The cycle showing document 'numero', each iteration.
inline void MostrarCiclo(benchmark::State& s, CicloDocumento& ciclo, int numero) {
    for (auto _ : s) {
        ciclo.MostrarNumero(numero);
        benchmark::DoNotOptimize(ciclo.Figuras().total);
    }
}

// The cycle saving document 'numero' after one header box changed, each iteration.
inline void GuardarCiclo(benchmark::State& s, VentanaMinima& v, int numero, int caja, const QString& texto) {
    v.ciclo.MostrarNumero(numero);
    for (auto _ : s) {
        v.vista.cajas[caja] = texto;
        v.ciclo.CampoCambiado();
        v.ciclo.guarda_registro();
        if (v.ciclo.modificado()) s.SkipWithError("the save failed");
    }
}

// Document 'numero' by the two statements of LlenarDocumentos, with 'lineas'
// lines over the articles P1 .. P<articulos>.
inline void LlenarDocumento(const db::SentenciaSql& cabecera, const db::SentenciaSql& linea, int numero, int lineas, int articulos) {
    db::BaseDatos& bd = BaseDatosCompartida();
    bd.Execute(cabecera, {db::Valor(numero)});
    for (int l = 1; l <= lineas; ++l)
        bd.Execute(linea, {db::Valor(numero), db::Valor(l), db::Valor(QStringLiteral("P%1").arg(l % articulos + 1)), db::Valor(float(l % 7 + 1))});
}

// The documents of a benchmark company by the two statements given (a
// header's takes its number; a line's its number, line, article and
// quantity): 'documentos' of two lines numbered from 2500001, then 'grande'
// with 'lineas' lines over the articles P1 .. P<articulos>.
inline void LlenarDocumentos(const db::SentenciaSql& cabecera, const db::SentenciaSql& linea, int documentos, int grande, int lineas,
                             int articulos) {
    db::BaseDatos& bd = BaseDatosCompartida();
    for (int n = 1; n <= documentos; ++n) {
        const int numero = 2500000 + n;
        bd.Execute(cabecera, {db::Valor(numero)});
        for (int l = 1; l <= 2; ++l)
            bd.Execute(linea, {db::Valor(numero), db::Valor(l), db::Valor(QStringLiteral("P%1").arg(l)), db::Valor(float(l))});
    }
    LlenarDocumento(cabecera, linea, grande, lineas, articulos);
}

// The sizes a document is shown and saved at, its line count the benchmark's
// argument: the large document 'grande' has 1,000 lines, the others follow it
// in number, one of each size.
inline constexpr int kLineasGrande = 1000;
inline constexpr std::array<int, 2> kOtrasLineas = {250, 2000};
inline void Tamanos(benchmark::internal::Benchmark* b) {
    for (const int lineas : TamanosDelBanco({kOtrasLineas[0], kLineasGrande, kOtrasLineas[1]})) b->Arg(lineas);
}
inline int DocumentoDe(int grande, std::int64_t lineas) {
    for (std::size_t k = 0; k < kOtrasLineas.size(); ++k)
        if (kOtrasLineas[k] == lineas) return grande + 1 + static_cast<int>(k);
    return grande;
}

// The documents of every size of Tamanos: the company's notes and the large
// document by LlenarDocumentos, then one of each other size.
inline void LlenarTamanos(const db::SentenciaSql& cabecera, const db::SentenciaSql& linea, int documentos, int grande, int articulos) {
    LlenarDocumentos(cabecera, linea, documentos, grande, kLineasGrande, articulos);
    for (const int lineas : kOtrasLineas) LlenarDocumento(cabecera, linea, DocumentoDe(grande, lineas), lineas, articulos);
}

// The articles P1 .. P<articulos> a purchase posts into: stock kept, average 10, margin 50 % on PVP 1.
inline void LlenarArticulosCompra(int articulos) {
    for (int a = 1; a <= articulos; ++a)
        BaseDatosCompartida().Execute("INSERT INTO Articulos (Referencia, Descripcion, Stock, \"Precio Medio Compra\", "
                                      "\"No Actualizar Stock\", \"Beneficio PVP 1\") VALUES (?, 'Tablero de pino', 1000000, 10, 0, 50)",
                                      {db::Valor(QStringLiteral("P%1").arg(a))});
}

// The raw pass of a show: the header and the lines of the document read whole.
inline void MostrarCrudo(benchmark::State& s, const QString& tipo, int numero) {
    Crudo c;
    sqlite3_stmt* cab = c.Preparar(("SELECT * FROM \"Cabecera " + tipo + "\" WHERE \"Numero\" = ?").toUtf8().constData());
    sqlite3_stmt* lin = c.Preparar(("SELECT * FROM \"Lineas " + tipo + "\" WHERE \"Numero\" = ? ORDER BY \"Linea\"").toUtf8().constData());
    for (auto _ : s) {
        double suma = 0;
        for (sqlite3_stmt* st : {cab, lin}) {
            sqlite3_bind_int(st, 1, numero);
            while (sqlite3_step(st) == SQLITE_ROW)
                for (int i = 0; i < sqlite3_column_count(st); ++i) suma += sqlite3_column_bytes(st, i);
            sqlite3_reset(st);
        }
        benchmark::DoNotOptimize(suma);
    }
    sqlite3_finalize(cab);
    sqlite3_finalize(lin);
}

// The raw pass of showing an invoice (or note) of kind 'tipo' made of
// 'albaranes' delivery notes of kind 'tipoAlbaranes' numbered from 'primero':
// its header and lines, then each note's header and lines, read whole.
inline void MostrarFacturaAlbaranesCrudo(benchmark::State& s, const QString& tipo, const QString& tipoAlbaranes, int factura, int primero,
                                         int albaranes) {
    Crudo c;
    const auto preparar = [&](const QString& sql) { return c.Preparar(sql.toUtf8().constData()); };
    sqlite3_stmt* cab = preparar("SELECT * FROM \"Cabecera " + tipo + "\" WHERE \"Numero\" = ?");
    sqlite3_stmt* lin = preparar("SELECT * FROM \"Lineas " + tipo + "\" WHERE \"Numero\" = ? ORDER BY \"Linea\"");
    sqlite3_stmt* alb = preparar("SELECT * FROM \"Cabecera " + tipoAlbaranes + "\" WHERE \"Numero\" = ?");
    sqlite3_stmt* linAlb = preparar("SELECT * FROM \"Lineas " + tipoAlbaranes + "\" WHERE \"Numero\" = ? ORDER BY \"Linea\"");
    const auto leer = [](sqlite3_stmt* st, int numero, double& suma) {
        sqlite3_bind_int(st, 1, numero);
        while (sqlite3_step(st) == SQLITE_ROW)
            for (int i = 0; i < sqlite3_column_count(st); ++i) suma += sqlite3_column_bytes(st, i);
        sqlite3_reset(st);
    };
    for (auto _ : s) {
        double suma = 0;
        leer(cab, factura, suma);
        leer(lin, factura, suma);
        for (int n = 0; n < albaranes; ++n) {
            leer(alb, primero + n, suma);
            leer(linAlb, primero + n, suma);
        }
        benchmark::DoNotOptimize(suma);
    }
    for (sqlite3_stmt* st : {cab, lin, alb, linAlb}) sqlite3_finalize(st);
}

// The raw pass of a purchase save (delivery note, invoice or note 'numero'
// of kind 'tipo', its carrier changed). Per line, as the posting does: the
// article's stock and average read, its stock moved, then its average (and
// on the way in its prices) written.
inline void GuardarCompraCrudo(benchmark::State& s, const QString& tipo, int numero) {
    Crudo c;
    const std::string cabecera = ("\"Cabecera " + tipo + "\"").toStdString(), lineas = ("\"Lineas " + tipo + "\"").toStdString();
    sqlite3_stmt* cab = c.Preparar(("UPDATE " + cabecera + " SET \"Transportista\" = 'Transportes Ruiz' WHERE \"Numero\" = ?").c_str());
    sqlite3_stmt* viejas = c.Preparar(
        ("SELECT \"Articulo\", \"Cantidad\", \"Precio\", \"Descuento\" FROM " + lineas + " WHERE \"Numero\" = ? ORDER BY \"Linea\"").c_str());
    sqlite3_stmt* leer = c.Preparar("SELECT \"Stock\", \"Precio Medio Compra\" FROM \"Articulos\" WHERE \"Referencia\" = ? AND \"No Actualizar Stock\" = 0");
    sqlite3_stmt* stock = c.Preparar("UPDATE \"Articulos\" SET \"Stock\" = \"Stock\" + ? WHERE \"Referencia\" = ?");
    sqlite3_stmt* medio = c.Preparar("UPDATE \"Articulos\" SET \"Precio Medio Compra\" = ? WHERE \"Referencia\" = ?");
    sqlite3_stmt* precios = c.Preparar("UPDATE \"Articulos\" SET \"Ultimo Precio Compra\" = ?1, \"PVP 1\" = ?1 * 1.5 WHERE \"Referencia\" = ?2");
    sqlite3_stmt* borrar = c.Preparar(("DELETE FROM " + lineas + " WHERE \"Numero\" = ?").c_str());
    sqlite3_stmt* nueva = c.Preparar(
        ("INSERT INTO " + lineas + " (\"Numero\", \"Linea\", \"Articulo\", \"Descripcion\", \"Coste\", \"Unidades\", "
        "\"NumeroAncho\", \"Ancho\", \"MultiploAncho\", \"NumeroLargo\", \"Largo\", \"MultiploLargo\", \"Alto\", \"Cantidad\", "
        "\"Precio\", \"Descuento\", \"IVA\", \"RE\", \"Obra\") VALUES (?, ?, ?, ?, 0, 0, 0, 0, 0, 0, 0, 0, 0, ?, ?, ?, 21, 0, 0)")
            .c_str());
    const auto paso = PasoCrudo;
    const auto mover = [&](const std::string& articulo, double cantidad, double neto, bool entra) {
        sqlite3_bind_text(leer, 1, articulo.c_str(), -1, SQLITE_TRANSIENT);
        double s0 = 0, a0 = 0;
        if (sqlite3_step(leer) == SQLITE_ROW) {
            s0 = sqlite3_column_double(leer, 0);
            a0 = sqlite3_column_double(leer, 1);
        }
        sqlite3_reset(leer);
        const double s1 = s0 + (entra ? cantidad : -cantidad);
        sqlite3_bind_double(stock, 1, entra ? cantidad : -cantidad);
        sqlite3_bind_text(stock, 2, articulo.c_str(), -1, SQLITE_TRANSIENT);
        paso(stock);
        const double a1 = s1 == 0 ? 0 : entra ? (s0 * a0 + neto * cantidad) / s1 : (s0 * a0 - neto * cantidad) / s1;
        sqlite3_bind_double(medio, 1, a1);
        sqlite3_bind_text(medio, 2, articulo.c_str(), -1, SQLITE_TRANSIENT);
        paso(medio);
        if (!entra) return;
        sqlite3_bind_double(precios, 1, neto);
        sqlite3_bind_text(precios, 2, articulo.c_str(), -1, SQLITE_TRANSIENT);
        paso(precios);
    };
    struct Linea {
        std::string articulo;
        double cantidad, precio, descuento;
    };
    for (auto _ : s) {
        EjecutarCrudo(c.h, "BEGIN");
        sqlite3_bind_int(cab, 1, numero);
        paso(cab);
        std::vector<Linea> guardadas;
        sqlite3_bind_int(viejas, 1, numero);
        while (sqlite3_step(viejas) == SQLITE_ROW)
            guardadas.push_back({reinterpret_cast<const char*>(sqlite3_column_text(viejas, 0)), sqlite3_column_double(viejas, 1),
                              sqlite3_column_double(viejas, 2), sqlite3_column_double(viejas, 3)});
        sqlite3_reset(viejas);
        for (auto it = guardadas.rbegin(); it != guardadas.rend(); ++it)
            mover(it->articulo, it->cantidad, it->precio - it->precio * it->descuento / 100, false);
        sqlite3_bind_int(borrar, 1, numero);
        paso(borrar);
        int linea = 0;
        for (const Linea& l : guardadas) {
            sqlite3_bind_int(nueva, 1, numero);
            sqlite3_bind_int(nueva, 2, ++linea);
            sqlite3_bind_text(nueva, 3, l.articulo.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(nueva, 4, "Tablero de pino", -1, SQLITE_STATIC);
            sqlite3_bind_double(nueva, 5, l.cantidad);
            sqlite3_bind_double(nueva, 6, l.precio);
            sqlite3_bind_double(nueva, 7, l.descuento);
            paso(nueva);
            mover(l.articulo, l.cantidad, l.precio - l.precio * l.descuento / 100, true);
        }
        EjecutarCrudo(c.h, "COMMIT");
    }
    for (sqlite3_stmt* st : {cab, viejas, leer, stock, medio, precios, borrar, nueva}) sqlite3_finalize(st);
}

// "Mostrar / SQLite crudo" and the same for Guardar, each cycle benchmark
// against its raw pass.
inline void Razones(Informe& informe) {
    std::printf("\n");
    std::array<int, kOtrasLineas.size() + 1> tamanos{};
    tamanos[0] = kLineasGrande;
    std::copy(kOtrasLineas.begin(), kOtrasLineas.end(), tamanos.begin() + 1);
    // One line a size, so that growth reads off the table.
    for (const char* que : {"Mostrar", "Guardar"})
        for (const int n : tamanos) {
            const std::string tamano = "/" + std::to_string(n) + "/";
            informe.Razon(std::string(que) + " " + std::to_string(n) + " líneas / SQLite crudo", std::string("BM_") + que + "_Ciclo" + tamano,
                          std::string("BM_") + que + "_SQLite" + tamano, 3.0);
        }
}
