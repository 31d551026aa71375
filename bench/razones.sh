#!/usr/bin/env bash
# Runs the benchmark programs of a build folder and prints one table of
# their ratio lines: bench, what, target, median ratio, within target.
# It builds nothing. See bench/README.md.
#
#   bench/razones.sh [-d FOLDER] [-r REPETITIONS | -p] [BENCH ...]
#
#   -d FOLDER       where the bench_* programs are (default build-bench/bench)
#   -r REPETITIONS  --benchmark_repetitions for each program (default 9),
#                   interleaved at random with those of the other benchmarks
#   -p              one quick pass, as CI runs them: each benchmark once at its
#                   smallest size (BREVANTILO_BANCO_PASO=1), no target judged
#   BENCH           only these programs (bench_Listados or Listados); all when none
#
# Each program's output is kept in the log folder (default a temporary one,
# or $RAZONES_REGISTROS); QT_QPA_PLATFORM is offscreen unless set. Exit
# status 1 when a program exits non-zero, prints a failed ratio or prints
# none; 2 on a usage error.

set -u

carpeta=build-bench/bench
repeticiones=9
rapido=0
while getopts "d:r:ph" opcion; do
    case $opcion in
        d) carpeta=$OPTARG ;;
        r) repeticiones=$OPTARG ;;
        p) rapido=1 ;;
        h) sed -n '2,18p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
        *) exit 2 ;;
    esac
done
shift $((OPTIND - 1))

if [[ ! -d $carpeta ]]; then
    echo "razones.sh: no existe la carpeta $carpeta (compile antes los bancos, ver bench/README.md)" >&2
    exit 2
fi
if ! [[ $repeticiones =~ ^[1-9][0-9]*$ ]]; then
    echo "razones.sh: repeticiones no válidas: $repeticiones" >&2
    exit 2
fi

programas=()
if (($# == 0)); then
    for p in "$carpeta"/bench_*; do
        [[ -f $p && -x $p ]] && programas+=("$p")
    done
else
    for nombre in "$@"; do
        nombre=${nombre#bench_}
        if [[ ! -f $carpeta/bench_$nombre || ! -x $carpeta/bench_$nombre ]]; then
            echo "razones.sh: no hay programa $carpeta/bench_$nombre" >&2
            exit 2
        fi
        programas+=("$carpeta/bench_$nombre")
    done
fi
if ((${#programas[@]} == 0)); then
    echo "razones.sh: ningún programa bench_* en $carpeta" >&2
    exit 2
fi

# A quick pass proves each program runs and its two sides agree: one
# repetition, the smallest size, the shortest time where a benchmark fixes none.
opciones=(--benchmark_repetitions="$repeticiones" --benchmark_enable_random_interleaving=true)
if ((rapido)); then
    repeticiones=1
    opciones=(--benchmark_repetitions=1 --benchmark_min_time=0.01)
    export BREVANTILO_BANCO_PASO=1
fi

# The window benchmarks need a display; without one they draw offscreen.
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

registros=${RAZONES_REGISTROS:-$(mktemp -d)}
mkdir -p "$registros"
tabla=$registros/tabla.tsv
: > "$tabla"
mal=0

for p in "${programas[@]}"; do
    banco=$(basename "$p")
    registro=$registros/$banco.txt
    echo "razones.sh: $banco ($repeticiones repeticiones)..." >&2
    inicio=$SECONDS
    # Each program writes its company into a temporary folder of its own; run from the build folder all the same.
    # Repetitions interleaved at random: a slow spell of the shared machine falls on both sides of a ratio alike.
    (cd "$(dirname "$p")" && "./$banco" "${opciones[@]}" --benchmark_color=false) > "$registro" 2>&1
    estado=$?
    echo "razones.sh: $banco terminó con estado $estado en $((SECONDS - inicio)) s; salida en $registro" >&2
    # razón: <what>: <ratio or fallo> (objetivo: <= <target>) | (sin objetivo)
    lineas=$(sed -n -E 's/^razón: (.+): ([0-9]+\.[0-9]+|fallo) \((objetivo: <= ([0-9]+(,[0-9]+)?)|sin objetivo)\)$/\1\t\2\t\4/p' "$registro")
    if [[ -z $lineas ]]; then
        printf '%s\t%s\t%s\t%s\t%s\n' "$banco" "(ninguna razón impresa, estado $estado)" "-" "fallo" "no" >> "$tabla"
        mal=1
        continue
    fi
    while IFS=$'\t' read -r que razon objetivo; do
        dentro=no
        if [[ $razon == fallo ]]; then
            mal=1
        elif [[ -z $objetivo ]] || ((rapido)); then
            dentro=-
        elif awk -v r="$razon" -v o="${objetivo/,/.}" 'BEGIN { exit !(r <= o) }'; then
            dentro=sí
        fi
        meta=-
        [[ -n $objetivo ]] && meta="<= $objetivo"
        printf '%s\t%s\t%s\t%s\t%s\n' "$banco" "$que" "$meta" "$razon" "$dentro" >> "$tabla"
    done <<< "$lineas"
    if ((estado != 0)); then
        printf '%s\t%s\t%s\t%s\t%s\n' "$banco" "(el programa terminó con estado $estado)" "-" "fallo" "no" >> "$tabla"
        mal=1
    fi
done

# The table, columns padded by characters, not bytes: the texts carry accents.
{
    printf 'banco\tqué\tobjetivo\tmediana\tdentro\n'
    cat "$tabla"
} | LC_ALL=C awk -F'\t' '
    function caracteres(s,   t) { t = s; return length(s) - gsub(/[\200-\277]/, "", t) }
    { for (i = 1; i <= NF; ++i) { celda[NR, i] = $i; n = caracteres($i); if (n > ancho[i]) ancho[i] = n } filas = NR }
    END {
        for (f = 1; f <= filas; ++f) {
            linea = ""
            for (i = 1; i <= 5; ++i) {
                c = celda[f, i]
                relleno = sprintf("%" (ancho[i] - caracteres(c)) "s", "")
                linea = linea (i == 4 ? relleno c : c relleno) (i < 5 ? "  " : "")
            }
            sub(/ +$/, "", linea)
            print linea
            if (f == 1) {
                raya = ""
                for (i = 1; i <= 5; ++i) raya = raya sprintf("%" ancho[i] "s", "") (i < 5 ? "  " : "")
                gsub(/ /, "-", raya)
                print raya
            }
        }
    }'
exit $mal
