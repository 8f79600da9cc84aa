// base/parse_strict_int
