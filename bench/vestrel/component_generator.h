// Generated components for the catalogue's benchmarks and screenshots: Japanese and Latin
// texts of realistic length, a dozen makers, the seven categories, fixed seed.
#pragma once

#include <filesystem>
#include <random>

#include "TorvekVestrel/core/catalog_db.h"

namespace vestrel::bench {

// Component `n` drawn from `random`.
ComponentRecord MakeComponent(int n, std::mt19937& random);

// Writes `count` components (seed 59) into `folder`/_catalog.db, replacing it; with
// `thumbnails` also a picture `<Filename>.bmp` of each (350 x 350, as the import writes
// them). False when the database or a file cannot be written.
bool WriteGeneratedCatalogue(const std::filesystem::path& folder, int count, bool thumbnails);

}  // namespace vestrel::bench
