// script_editor
