// mission/file_commands
