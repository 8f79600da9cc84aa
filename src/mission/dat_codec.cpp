// mission/dat_codec
