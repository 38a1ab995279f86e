// Compiled once per probe with KALVO_PROBE_HEADER naming one header: shows whether a target that
// links a given layer can include it.
#include KALVO_PROBE_HEADER
