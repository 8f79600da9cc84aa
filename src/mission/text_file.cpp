// mission/text_file
