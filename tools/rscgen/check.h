// The generator's check: decodes every resource of the two data files with the game's own
// lookup and decoders and asserts the constraints the game relies on, one pass over the shared
// manifest. Resources of the manifest that are not written yet are listed as absent, not failed.
#pragma once
#include "shell/types.h"
#include <cstdio>
#include <string>
#include <vector>

struct CheckFailure {
    int number;           // resource number, or -1 for a whole data file
    std::string message;
};

struct CheckReport {
    int checked = 0;                    // manifest resources found and checked
    std::vector<int> absent;            // manifest resources not in either file
    std::vector<CheckFailure> failures;
};

// Checks two data files held in memory.
CheckReport check_data_files(const std::vector<u8> &file1, const std::vector<u8> &file2);
// Reads SOURCE1.RSC and SOURCE2.RSC from `dir`, checks them, and checks that the containers
// SOURCE1.qnbz and SOURCE2.qnbz unwrap to exactly those bytes. A missing file is a failure.
CheckReport check_data_dir(const std::string &dir);
// Prints each failure and a summary line; returns the number of failures.
int check_print(const CheckReport &report, FILE *out);
