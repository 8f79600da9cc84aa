// editor/templates
