// Un fichero WAV del sonido de la máquina: PCM de 8 bits sin signo, mono, 22.050 Hz.
#pragma once

#include <cstdint>
#include <vector>

namespace velmora {

std::vector<uint8_t> ComponeWav(const std::vector<uint8_t>& muestras);

}  // namespace velmora
